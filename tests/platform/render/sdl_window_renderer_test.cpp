// Which OpenGL renderer strings name a CPU rasteriser, as drivers really report them.
#include <gtest/gtest.h>

#include "platform/render/sdl_window_renderer.h"

namespace aj {
namespace {

TEST(SoftwareGl, CpuRasterisersAreToldFromGpusWhoseNamesMentionLlvm) {
    // The zink string names a Vulkan wrapper first and llvmpipe only inside the brackets, so the
    // match has to look past the start of the string.
    for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                            "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", "GDI Generic",
                            "Apple Software Renderer"})
        EXPECT_TRUE(isSoftwareGl(cpu)) << cpu;
    // The AMD string contains "LLVM" because of its shader compiler, so matching that word alone
    // would fail here. An empty string, where nothing is known, counts as not software.
    for (const char* gpu :
         {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
          "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2",
          "D3D12 (Intel(R) Iris(R) Xe Graphics)", "virgl (Intel(R) HD Graphics 530)", "Mali-G52 (Panfrost)", ""})
        EXPECT_FALSE(isSoftwareGl(gpu)) << gpu;
}

}  // namespace
}  // namespace aj
