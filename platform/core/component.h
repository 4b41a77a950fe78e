#pragma once
// Components, with what every component header needs around them: the transform,
// the object and TypeOf<T> (WM_COMPONENT's GetType uses its definition).
// The classes themselves are in component_base.h.

#include "platform/core/component_base.h"
#include "platform/core/transform.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"
