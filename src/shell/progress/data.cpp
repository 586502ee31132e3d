/*
 * Builds the first-start record and turns a record into the bytes of the progress file. encodeData
 * drives a small append-only byte writer through a fixed sequence: header, library, class with one
 * member, reference to the array, the array itself, end mark. The ids link these parts, so the
 * order of the calls is the file format.
 */
#include "shell/progress/data.h"

#include "shell/flow/stations.h"

namespace aj {

namespace {

constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kClassName = "Data";
constexpr const char* kMemberName = "gameUnlocked";

// Record types, binary type and primitive type numbers of the format.
enum : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMemberReference = 9,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveBoolean = 1;

constexpr int32_t kRootId = 1, kLibraryId = 2, kArrayId = 3;

class Writer {
public:
    void byte(uint8_t b) { out.push_back(b); }
    void int32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    // The length goes first, seven bits per byte, lowest group first, with the top bit set while
    // more follow. A length of 300 becomes AC 02; an empty string still writes one zero byte.
    void string(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t group = n & 0x7F;
            n >>= 7;
            if (n) group |= 0x80;
            out.push_back(group);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

}  // namespace

Data Data::firstStart() {
    Data d;
    d.gameUnlocked.assign(kGameCount, false);
    d.gameUnlocked[0] = true;
    return d;
}

std::vector<uint8_t> encodeData(const Data& data) {
    Writer w;
    w.out.reserve(kDataFileSize);
    w.byte(kSerializedStreamHeader);
    w.int32(kRootId);
    w.int32(-1);
    w.int32(1);
    w.int32(0);

    w.byte(kBinaryLibrary);
    w.int32(kLibraryId);
    w.string(kLibraryName);

    w.byte(kClassWithMembersAndTypes);
    w.int32(kRootId);
    w.string(kClassName);
    w.int32(1);
    w.string(kMemberName);
    w.byte(kBinaryTypePrimitiveArray);
    w.byte(kPrimitiveBoolean);
    w.int32(kLibraryId);

    // The member holds only the array's id; the array follows as a record of its own, so a reader
    // can't resolve the member until it has gone further.
    w.byte(kMemberReference);
    w.int32(kArrayId);

    w.byte(kArraySinglePrimitive);
    w.int32(kArrayId);
    // The count is fixed, and the loop below must write exactly that many value bytes for the
    // stream to stay parseable.
    w.int32(kGameCount);
    w.byte(kPrimitiveBoolean);
    for (size_t i = 0; i < kGameCount; ++i) w.byte(i < data.gameUnlocked.size() && data.gameUnlocked[i] ? 1 : 0);
    w.byte(kMessageEnd);
    return w.out;
}

}  // namespace aj
