#pragma once
// Scene files and templates, in one include: checking (scene_file_check.h),
// loading through the scene manager (scene_file_source.h), the content folder
// (content_folder.h), templates (template.h) and Instantiate (instantiate.h).
//
// Format (JSON):
//   { "assets":  [ {"type": "AudioClip", "name": "click", "length": 0.3}, ... ],
//     "objects": [ { "name": "A", "tag": "Untagged", "layer": 0, "active": true,
//                    "transform": {"position": [x,y,z], "euler": [x,y,z], "scale": [x,y,z]},
//                    "components": [ {"type": "TypeName", "enabled": true, "<field>": value} ],
//                    "children": [ ... ] } ] }
// References: "Path/From/Root" (object, or its component of the field's type), "Path:Transform",
// "Path:TypeName", "template:Name", "asset:name", null. Bindings:
// [ {"call": "Path:TypeName.Operation", "arg": value} ].

#include "platform/scene/content_folder.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_file_check.h"
#include "platform/scene/scene_file_error.h"
#include "platform/scene/scene_file_source.h"
#include "platform/scene/template.h"
