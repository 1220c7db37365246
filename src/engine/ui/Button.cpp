/*
 * Ties a button to one main action, either a component's handler or a switch of an object's active
 * flag, and runs it on a tap. Binding checks the handler against the target's class and keeps its
 * name, which click() looks up again on each press. The extra switch from alsoSetActive() is
 * stored apart from the main action and runs after it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws {

// A refused bind returns before any field is written, so an earlier binding stays in force. A
// handler that takes an argument is refused too, as this overload has none to give.
bool Button::bind(Component& target, std::string handler) {
    const HandlerInfo* info = target.classInfo().findHandler(handler);
    if (!info || info->takesArgument) {
        // Not yet in a scene while it is being authored, so the log is reached through the target.
        target.object().engine().log().write("Button bound to unknown handler " +
                                             target.classInfo().name + "." + handler);
        return false;
    }
    kind_ = Kind::Handler;
    target_ = Ref<Component>(&target);
    handler_ = std::move(handler);
    // This flag only shapes the binding text; click() passes argument_ along whatever it says.
    hasArgument_ = false;
    return true;
}

bool Button::bind(Component& target, std::string handler, std::string argument) {
    const HandlerInfo* info = target.classInfo().findHandler(handler);
    if (!info || !info->takesArgument) {
        target.object().engine().log().write("Button bound to unknown handler " +
                                             target.classInfo().name + "." + handler + "(string)");
        return false;
    }
    kind_ = Kind::Handler;
    target_ = Ref<Component>(&target);
    handler_ = std::move(handler);
    argument_ = std::move(argument);
    hasArgument_ = true;
    return true;
}

bool Button::bindRegistered(Component& target, const std::any& member, std::string* argument) {
    const HandlerInfo* info = target.classInfo().findHandlerOf(member);
    if (info == nullptr) {
        target.object().engine().log().write("Button bound to a member function " +
                                             target.classInfo().name +
                                             " does not register as a handler");
        return false;
    }
    // Going on by name repeats the lookup in bind(), which also checks that the handler's argument
    // form fits the overload chosen here.
    return argument != nullptr ? bind(target, info->name, std::move(*argument))
                               : bind(target, info->name);
}

// Changing kind_ is enough to retire a handler binding: its fields keep their values but are no
// longer read.
void Button::bindSetActive(SceneObject& target, bool active) {
    kind_ = Kind::SetActive;
    objectTarget_ = Ref<SceneObject>(&target);
    activeValue_ = active;
}

void Button::alsoSetActive(SceneObject& target, bool active) {
    alsoTarget_ = Ref<SceneObject>(&target);
    alsoValue_ = active;
}

std::string Button::bindingText() const {
    std::string text = mainBindingText();
    if (SceneObject* o = alsoTarget_.get()) {
        // With a handler bound to argument "3" this gives "Class.handler(3), then setActive(path,
        // true)"; with no main action the ", then " is left out.
        text += std::string(text.empty() ? "" : ", then ") + "setActive(" + o->path() + ", " +
                (alsoValue_ ? "true" : "false") + ")";
    }
    return text;
}

std::string Button::mainBindingText() const {
    switch (kind_) {
        case Kind::Handler: {
            Component* t = target_.get();
            const std::string cls = t ? t->classInfo().name : "?";
            return cls + "." + handler_ + (hasArgument_ ? "(" + argument_ + ")" : "");
        }
        case Kind::SetActive: {
            SceneObject* o = objectTarget_.get();
            return "setActive(" + (o ? o->path() : std::string("?")) + ", " +
                   (activeValue_ ? "true" : "false") + ")";
        }
        default:
            return "";
    }
}

void Button::tap(glm::vec2) {
    click();
}

void Button::click() {
    if (kind_ == Kind::Handler) {
        Component* t = target_.get();
        // A target that no longer resolves makes the main action a no-op, and the extra switch
        // below still runs.
        const HandlerInfo* info = t ? t->classInfo().findHandler(handler_) : nullptr;
        if (info) {
            info->call(*t, argument_);
        }
    } else if (kind_ == Kind::SetActive) {
        if (SceneObject* o = objectTarget_.get()) {
            o->setActive(activeValue_);
        }
    }
    // Resolved only after the main action, which may itself have changed the scene.
    if (SceneObject* o = alsoTarget_.get()) {
        o->setActive(alsoValue_);
    }
}

void Button::reflect(Reflect<Button>& r) {
    r.field("caption", &Button::caption).field("position", &Button::position);
    r.field("size", &Button::size).field("drawOrder", &Button::drawOrder);
    r.field("color", &Button::color);
}

}  // namespace ws
