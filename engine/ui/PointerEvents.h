#pragma once

#include <glm/vec2.hpp>

#include "engine/input/TextEvent.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// One pointer gesture as the event system sends it to widgets. Positions are in pixels from the
// bottom-left corner of the window.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};       // since the previous event of the gesture
    float pixelsPerUnit = 1.0f;  // of the canvas the gesture started on
    bool dragging = false;
};

// Interfaces a component implements (besides deriving from Component) to hear the pointer. The
// event system sends each event to every component of the receiving object that implements it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// A widget that is selected by a press on it and deselected by a press elsewhere; while
// selected it takes the frame's text input (input fields).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    virtual void OnTextInput(const TextEvent& e) {}
};

}  // namespace engine::ui
