# Particles, trails and keyframe animation: simulation only, so it runs headless.
target_sources(engine_render PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ParticleCurve.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleGradient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrailRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationClip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimBinding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectsComponents.cpp)
