#pragma once
// MixTheCharacters: the serving order of the characters under one parent, drawn at random.
#include <vector>

#include "platform/core/random.h"

namespace aj {

class GameObject;

/// The children of `parent` in a random order (every order equally likely); the body sorting
/// orders become 10, 9, 8, ... in that order, so a character served earlier is drawn over
/// those after it. Empty without a parent.
std::vector<GameObject*> mixCharacters(const GameObject* parent, Random& random);

}  // namespace aj
