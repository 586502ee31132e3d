#pragma once
namespace aj {
class Registry;
/// Registers the check-in, passport and lost-and-found controllers.
void registerCounterTypes(Registry& r);
}  // namespace aj
