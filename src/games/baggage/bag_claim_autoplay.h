#pragma once
namespace aj {
/// Registers the built-in player's bag-claim strategy.
void registerBagClaimAutoplay();
}  // namespace aj
