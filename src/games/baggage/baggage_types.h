#pragma once
namespace aj {
class Registry;
/// Registers the weight-check, security-check and bag-claim controllers.
void registerBaggageTypes(Registry& r);
}  // namespace aj
