#pragma once
namespace aj {
class Registry;
/// Registers the more-games panel and push registration.
void registerOnlineTypes(Registry& r);
}  // namespace aj
