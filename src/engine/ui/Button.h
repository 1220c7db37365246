#pragma once

#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace ws {

class SceneObject;

// A button of the UI. A tap runs what it is bound to: a public handler of a component, found by
// name (optionally with a string argument, as the level buttons pass their number), or switching
// a scene object's active flag on or off (opening and closing dialogs).
class Button : public Behaviour<Button, UiElement> {
  public:
    static constexpr std::string_view kClassName = "Button";

    std::string caption;

    // Binds the tap to `handler` of `target`. False, with a log line, for an unknown handler.
    bool bind(Component& target, std::string handler);
    bool bind(Component& target, std::string handler, std::string argument);
    // Binds the tap to the member function `handler` of `target`, known by the name its class
    // registers it under (which scripts, recordings and bindingText() show). False, with a log
    // line, for a member function the class does not register as a handler.
    template <class T, class B>
    bool bind(T& target, void (B::*handler)()) {
        return bindRegistered(target, std::any(handler), nullptr);
    }
    template <class T, class B, class Arg>
    bool bind(T& target, void (B::*handler)(Arg), std::string argument) {
        return bindRegistered(target, std::any(handler), &argument);
    }
    void bindSetActive(SceneObject& target, bool active);
    // After what the tap is bound to, also switches `target` on or off: a button that calls a
    // handler and then opens its dialog.
    void alsoSetActive(SceneObject& target, bool active);

    // What the tap runs, for tools: "Class.handler(arg)" or "setActive(path, true)".
    std::string bindingText() const;

    void tap(glm::vec2 point) override;
    void click();

    static void reflect(Reflect<Button>& r);

  private:
    bool bindRegistered(Component& target, const std::any& member, std::string* argument);
    std::string mainBindingText() const;

    enum class Kind { None, Handler, SetActive };
    Kind kind_ = Kind::None;
    Ref<Component> target_;
    Ref<SceneObject> objectTarget_;
    std::string handler_;
    std::string argument_;
    bool hasArgument_ = false;
    bool activeValue_ = false;
    Ref<SceneObject> alsoTarget_;
    bool alsoValue_ = false;
};

}  // namespace ws
