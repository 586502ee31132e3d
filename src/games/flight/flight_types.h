#pragma once
namespace aj {
class Registry;
/// Registers the boarding-gate, plane-landing and plane-cabin controllers, the cabin supply drag
/// and the extra mini-game controllers.
void registerFlightTypes(Registry& r);
}  // namespace aj
