// Component headers reach most of the code base; the JSON library belongs to the files that
// define components or read data. This file includes nothing but component headers, so the test
// fails as soon as one of them pulls the library in again.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
constexpr bool kJsonLibraryIncluded = true;
#else
constexpr bool kJsonLibraryIncluded = false;
#endif

TEST(ComponentHeadersTest, LeaveTheJsonLibraryOut) {
    EXPECT_FALSE(kJsonLibraryIncluded);
}

}  // namespace
