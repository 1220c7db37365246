/*
 * Rebuilds the window's item list each frame and routes clicks and drags back to the scene.
 * build() reads the level state, then appends scene elements, flight items, the unlock banner and
 * the advert overlays, so later parts lie on top; used_ counts the filled slots. A scene item's id
 * is its place in elements_ plus one, while the window's own items use ids from a million up or 0.
 * apply() looks drags up in the elements_ that build() last made, and hands taps on by their
 * position.
 */
#include "frontend/ui/SceneUi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/ads/AdService.h"
#include "engine/ads/SimulatedAdHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/TapRouter.h"
#include "engine/ui/UiElement.h"
#include "flow/Gamemanagermain.h"
#include "frontend/ui/UiListWriter.h"
#include "levels/LevelCourses.h"
#include "presentation/hud/FlightHud.h"
#include "progress/Levelsslection.h"
#include "shared/LevelNumber.h"
#include "shared/SceneNames.h"

namespace ws::frontend {
namespace {

// Ids of the window's own items, far above any scene item's.
constexpr int kVideoClose = 1'000'001;
// The close and game-centre ids do not reach the tap router: apply() handles them itself and moves
// on to the next click.
constexpr int kGameCentreEnter = 1'000'002;
constexpr int kGameCentreBack = 1'000'003;
constexpr int kOverlay = 1'000'000;

constexpr glm::vec4 kPromptColour{0.98f, 0.78f, 0.18f, 0.92f};
constexpr glm::vec4 kPromptText{0.08f, 0.08f, 0.1f, 1.0f};

constexpr float kBannerHeight = 30.0f;
constexpr float kPromptGap = 8.0f;

// This test and the drawing in addAdHost both use kBannerHeight, so the strip that blocks taps
// matches the visible banner.
bool inBanner(glm::vec2 point) {
    return point.y >= UiElement::kReferenceHeight - kBannerHeight;
}

/// A prompt is a panel that lets taps through; labels inside one read dark on its bright fill.
bool isPrompt(const UiElement& e) {
    return dynamic_cast<const Panel*>(&e) != nullptr && !e.catchesTaps;
}

// Looks one level up only: a label nested deeper inside a prompt is treated as an ordinary
// element.
bool insidePrompt(const UiElement& e) {
    const SceneObject* parent = e.object().parent();
    if (parent == nullptr) {
        return false;
    }
    const Panel* panel = parent->get<Panel>();
    return panel != nullptr && isPrompt(*panel);
}

}  // namespace

// Reverses the numbering of addScene, where element i gets id i + 1. Ids below 1 and ids past the
// list, such as the window's own, give null.
const UiElement* SceneUi::elementOf(int itemId) const {
    const auto index = static_cast<std::size_t>(itemId - 1);
    return itemId >= 1 && index < elements_.size() ? elements_[index].get() : nullptr;
}

// Hands out the next slot and moves used_ past it. Treat item references taken earlier as stale
// after this call, since the list may have grown.
UiItem& SceneUi::next(UiList& ui) {
    return UiListWriter::reuse(ui, used_);
}

// Sets the fields shared by the window's own items; colour, text and anchor are left to the caller
// through the returned reference.
UiItem& SceneUi::windowItem(UiList& ui, UiKind kind, int id, glm::vec2 position, glm::vec2 size,
                            float fontSize) {
    UiItem& item = next(ui);
    item.kind = kind;
    item.id = id;
    item.position = position;
    item.size = size;
    item.fontSize = fontSize;
    return item;
}

namespace {

/// The level controller of the scene, when it is a level scene.
const Gamemanagermain* levelController(const Scene& scene) {
    const Gamemanagermain* found = nullptr;
    // The callback cannot end the walk, so the null test keeps the first active controller and
    // skips the lookup afterwards. A scene without one gives null.
    scene.forEach([&](const SceneObject& object) {
        if (found == nullptr && object.activeInHierarchy()) {
            found = object.get<Gamemanagermain>();
        }
    });
    return found;
}

bool shown(const SceneObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

// Walks up through the parents. The holder counts as within itself, so skipping by this test drops
// a panel along with its contents.
bool within(const SceneObject& object, const SceneObject& holder) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &holder) {
            return true;
        }
    }
    return false;
}

/// A panel that owns the screen: nothing of the flight shows while one is up.
bool panelUp(const Gamemanagermain& gm) {
    return shown(gm.Startpanelinstrctn) || shown(gm.pausepanel) || shown(gm.quitpanel) ||
           shown(gm.levelfailpanel) || shown(gm.levelcompletepanel);
}

// The prompt column: top left, under the pause and quit buttons, newest at the top.
constexpr glm::vec2 kPromptCorner{20.0f, 90.0f};
// With the gap of 8, prompts step down by 92 and start at y 90, 182, 274 and so on.
constexpr glm::vec2 kPromptSize{390.0f, 84.0f};
// Frames between reads of the stored stars while the level select shows.
constexpr std::size_t kRecordFrames = 30;
// In a prompt, the game's text above and the hint for the hands below it.
constexpr float kPromptTextHeight = 54.0f;
constexpr float kHintHeight = 28.0f;
// The briefing's controls card, left of the briefing panel.
constexpr glm::vec2 kCardCorner{20.0f, 150.0f};
constexpr glm::vec2 kCardSize{306.0f, 340.0f};
constexpr glm::vec2 kPromptAnchor{20.0f, 90.0f};

// The course map: left of the throttle lever in flight, beside the pause panel when paused.
constexpr glm::vec2 kFlightMapCorner{940.0f, 190.0f};
constexpr float kFlightMapSize = 220.0f;
constexpr glm::vec2 kPauseMapCorner{20.0f, 160.0f};
constexpr float kPauseMapSize = 310.0f;

}  // namespace

void SceneUi::build(Engine& engine, UiList& ui) {
    used_ = 0;
    ++frames_;
    // Cleared before the scene check, so a frame without a scene or level controller does not keep
    // the last flight's read-out.
    hud_ = HudReadout{};
    pauseShown_ = false;
    instrumentsShown_ = false;
    failedHeld_ = false;
    if (engine.hasScene()) {
        // hud_ and failedHeld_ have to be read before addScene, which leaves out a held fail panel
        // and cues its hints at hud_.rotateSpeed.
        const Gamemanagermain* gm = levelController(engine.scene());
        if (gm != nullptr) {
            pauseShown_ = shown(gm->pausepanel);
            hud_ = FlightHud::read(engine.scene());
            failedHeld_ = gm->failedPanelHeld();
        }
        addScene(engine, gm, ui);
        addFlight(engine, gm, ui);
        addUnlock(engine, ui);
    }
    if (engine.hasAds()) {
        addAdHost(ui);
        addToast(engine, ui);
    }
    // Slots beyond used_ still hold items of an earlier, longer frame and would show again without
    // this cut.
    ui.items.resize(used_);
}

namespace {

std::string_view failureWords(HudReadout::Failure failure) {
    // No default case, so a compiler that checks enum switches can warn when a new failure has no
    // words.
    switch (failure) {
        case HudReadout::Failure::Crashed:
            return "You crashed into an obstacle";
        case HudReadout::Failure::Ditched:
            return "You ditched in the water";
        case HudReadout::Failure::TooLow:
            return "Too low for too long";
        case HudReadout::Failure::TimeUp:
            return "Time is up";
        case HudReadout::Failure::None:
            break;
    }
    return "";
}

}  // namespace

// Collects the enabled elements of active objects, sorts them and turns each into an item, with
// hints and tile stars added right after the item they belong to. gm may be null; failedHeld_ is
// set only when it is not, which is why held can read it unchecked.
void SceneUi::addScene(Engine& engine, const Gamemanagermain* gm, UiList& ui) {
    order_.clear();
    std::size_t sequence = 0;
    const SceneObject* held = failedHeld_ ? gm->levelfailpanel : nullptr;
    const Levelsslection* levelSelect = nullptr;
    engine.scene().forEach([&](const SceneObject& object) {
        if (!object.activeInHierarchy() || (held != nullptr && within(object, *held))) {
            return;
        }
        if (levelSelect == nullptr) {
            levelSelect = object.get<Levelsslection>();
        }
        for (const auto& c : object.components()) {
            if (const auto* e = dynamic_cast<const UiElement*>(c.get()); e && e->enabled()) {
                order_.push_back({e, e->drawOrder, sequence++});
            }
        }
    });
    // Equal orders keep hierarchy order, as the tap router decides which is on top.
    std::sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
        // std::sort is not stable, so the sequence number has to break ties: draw orders 1, 0, 1
        // with sequences 0, 1, 2 come out as sequences 1, 0, 2.
        return a.drawOrder != b.drawOrder ? a.drawOrder < b.drawOrder : a.sequence < b.sequence;
    });
    // Prompt places are keyed by object address, so a change of scene starts the column empty.
    if (&engine.scene() != lastScene_) {
        lastScene_ = &engine.scene();
        prompts_.clear();
    }
    // Slots have to be dealt out before the loop below, which positions prompt items through
    // promptRect.
    placePrompts(gm != nullptr && panelUp(*gm));
    // Reads at once when the level select appears, then every 30 frames. The other branch clears
    // recordsRead_ when it is gone, so coming back does not wait out the interval.
    if (levelSelect != nullptr && (!recordsRead_ || frames_ >= recordsReadAt_ + kRecordFrames)) {
        // A few dozen reads of the store now and then, not every frame.
        for (int level = levels::kFirst; level <= levels::kLast; ++level) {
            records_[static_cast<std::size_t>(level - levels::kFirst)] =
                LevelRecord::read(engine.prefs(), level);
        }
        recordsRead_ = true;
        recordsReadAt_ = frames_;
    } else if (levelSelect == nullptr) {
        recordsRead_ = false;
    }
    const bool titleCard = engine.sceneName() == scenes::kSplash;
    elements_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const UiElement& e = *order_[i].element;
        // Filled for hidden prompts too, although they get no item, so ids stay equal to index +
        // 1. The const_cast is there because the walk yields const elements while apply() sets
        // scroll bars through this list.
        elements_[i] = Ref<UiElement>(const_cast<UiElement*>(&e));
        const bool prompt = isPrompt(e) || insidePrompt(e);
        if (prompt && promptsHidden_) {
            continue;
        }
        UiItem& item = next(ui);
        item.id = static_cast<int>(i) + 1;
        item.position = e.position;
        item.size = e.size;
        if (prompt) {
            // Replaces the element's own position and size with its prompt's place in the column;
            // a label gets the same rectangle as its panel.
            promptRect(e, item.position, item.size);
            item.anchor = kPromptAnchor;
        } else {
            // What a panel holds moves with the panel, however deep it sits (a button's caption
            // with its button, the button with the panel under it).
            const UiElement* holder = nullptr;
            // There is no break on the first hit: holder is overwritten on the way up and ends as
            // the outermost element, so everything under one panel shares its centre as anchor. A
            // panel at (340, 200) of size (600, 320) gives (640, 360).
            for (const SceneObject* o = e.object().parent(); o != nullptr; o = o->parent()) {
                if (const auto* outer = o->get<UiElement>()) {
                    holder = outer;
                }
            }
            if (holder != nullptr) {
                item.anchor = holder->position + holder->size * 0.5f;
            }
        }
        item.colour = e.color;
        if (const auto* label = dynamic_cast<const Label*>(&e)) {
            item.kind = UiKind::Label;
            item.text = label->text;
            item.fontSize = label->fontSize;
            item.textColour = insidePrompt(e) ? kPromptText : e.color;
            const SceneObject* parent = e.object().parent();
            // The icon depends on the parent's name alone, so renaming such an object loses its
            // lock.
            if (parent != nullptr && parent->name().starts_with("lock")) {
                item.icon = UiIcon::Lock;
            }
        } else if (const auto* button = dynamic_cast<const Button*>(&e)) {
            item.kind = UiKind::Button;
            item.text = button->caption;
            // Half the button's height, capped at 26: a height of 40 gives 20, a height of 70
            // gives 26.
            item.fontSize = std::min(26.0f, e.size.y * 0.5f);
            item.textColour = {0.1f, 0.08f, 0.05f, 1.0f};
        } else if (const auto* bar = dynamic_cast<const ScrollBar*>(&e)) {
            item.kind = UiKind::ScrollBar;
            item.value = bar->value();
            item.vertical = bar->vertical;
            item.handleFraction = 0.18f;
            item.colour = {0.08f, 0.1f, 0.14f, 0.75f};
            item.handleColour = {0.95f, 0.7f, 0.2f, 1.0f};
        } else if (isPrompt(e)) {
            item.kind = UiKind::Banner;
            item.colour = kPromptColour;
        } else {
            item.kind = UiKind::Panel;
            item.interactive = false;
        }
        if (titleCard) {
            // Passes an index, found by distance from the first item, because asTitle may add an
            // item and leave a reference stale.
            asTitle(static_cast<std::size_t>(&item - ui.items.data()), ui);
        }
        // Has to come straight after the label's own item, since addHint shrinks the last item in
        // the list.
        if (prompt && insidePrompt(e) && dynamic_cast<const Label*>(&e) != nullptr) {
            addHint(e, ui);
        }
        if (const auto* tile = dynamic_cast<const Button*>(&e);
            tile != nullptr && levelSelect != nullptr) {
            int level = 0;
            const std::string& name = e.object().name();
            // The whole name must be a level number: "12" passes, "12b" stops early and fails the
            // end test, "Back" fails with an error. isLevel then keeps the index into records_ in
            // range.
            const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
            if (ec == std::errc() && end == name.data() + name.size() && levels::isLevel(level)) {
                addTileRecord(e, level, ui);
            }
        }
    }
    if (gm != nullptr && shown(gm->Startpanelinstrctn)) {
        addControlsCard(*gm, ui);
    }
    if (gm != nullptr && shown(gm->levelcompletepanel)) {
        addCompletion(*gm, ui);
    }
}

// Keeps only the address of names, so that object must stay alive while hints are in use: addHint
// builds the hints again from it when the rotate speed changes.
void SceneUi::setHints(const PlayerSettings& settings, const KeyNames& names,
                       ControlHints::Device device) {
    hintSettings_ = settings;
    hintNames_ = &names;
    hintDevice_ = device;
    hints_ = ControlHints(settings, names, device, hintSpeed_);
}

// Adds three stars whatever was earned, the earned ones gold with value 1. Steps of 1.15 sizes
// make the row 2 * 1.15 + 1 = 3.3 sizes wide, or 66 at size 20.
void SceneUi::addStars(glm::vec2 corner, float size, int earned, glm::vec2 anchor, UiList& ui) {
    for (int i = 0; i < 3; ++i) {
        UiItem& star = windowItem(ui, UiKind::Star, FlightInstruments::kItemId,
                                  corner + glm::vec2(static_cast<float>(i) * size * 1.15f, 0.0f),
                                  {size, size}, 14.0f);
        star.colour =
            i < earned ? glm::vec4(1.0f, 0.8f, 0.15f, 1.0f) : glm::vec4(0.85f, 0.85f, 0.9f, 0.7f);
        star.value = i < earned ? 1.0f : 0.0f;
        star.anchor = anchor;
        star.interactive = false;
    }
}

void SceneUi::addTileRecord(const UiElement& e, int level, UiList& ui) {
    const LevelRecord::Earned& earned = records_[static_cast<std::size_t>(level - levels::kFirst)];
    // With no stars the tile stays bare, without even a best time.
    if (earned.stars == 0) {
        return;
    }
    const glm::vec2 anchor = e.position + e.size * 0.5f;
    const float size = 20.0f;
    // 1.65 sizes is half the row's 3.3, so the stars start 33 left of the tile's middle and are
    // centred on it, 6 above its lower edge.
    addStars({anchor.x - size * 1.65f, e.position.y + e.size.y - size - 6.0f}, size, earned.stars,
             anchor, ui);
    if (earned.best) {
        std::string& text = tileText_[static_cast<std::size_t>(level - levels::kFirst)];
        text = LevelRecord::timeText(*earned.best);
        // A clear panel rather than a label: dark text on the tile reads best without a shadow.
        UiItem& best = windowItem(ui, UiKind::Panel, FlightInstruments::kItemId,
                                  e.position + glm::vec2(0.0f, 2.0f), {e.size.x, 22.0f}, 16.0f);
        best.colour = {0.0f, 0.0f, 0.0f, 0.0f};
        best.text = "best " + text;
        best.textColour = {0.1f, 0.08f, 0.05f, 1.0f};
        best.anchor = anchor;
        best.interactive = false;
    }
}

void SceneUi::addCompletion(const Gamemanagermain& gm, UiList& ui) {
    const LevelRecord* record = gm.object().get<LevelRecord>();
    // Without a record, or with no completion in it, the panel shows no stars or times.
    if (record == nullptr || !record->completion()) {
        return;
    }
    const LevelRecord::Completion& c = *record->completion();
    const glm::vec2 anchor{640.0f, 360.0f};
    // Below the panel's buttons, clear of its title.
    addStars({640.0f - 83.0f, 420.0f}, 48.0f, c.stars, anchor, ui);
    completionText_[0] = std::string(c.ringsFlown ? "Every ring flown" : "Rings missed") + "   " +
                         (c.underPar ? "Time left above par" : "Time left under par");
    // On a new best the best time is not printed beside the time flown, and the line turns green
    // below.
    completionText_[1] = "Time " + LevelRecord::timeText(c.seconds) +
                         (c.newBest ? "   New best!" : "   Best " + LevelRecord::timeText(c.best));
    for (int i = 0; i < 2; ++i) {
        UiItem& line =
            windowItem(ui, UiKind::Label, FlightInstruments::kItemId,
                       {340.0f, 482.0f + 34.0f * static_cast<float>(i)}, {600.0f, 30.0f}, 22.0f);
        line.text = completionText_[i];
        line.textColour = i == 1 && c.newBest ? glm::vec4(0.5f, 1.0f, 0.55f, 1.0f)
                                              : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
        line.anchor = anchor;
        line.interactive = false;
    }
}

void SceneUi::addHint(const UiElement& e, UiList& ui) {
    // An exact float comparison is enough, as hintSpeed_ is a plain copy of the value it is tested
    // against.
    if (hud_.rotateSpeed != hintSpeed_) {
        // A level flown with the other aircraft is cued at its own speed.
        hintSpeed_ = hud_.rotateSpeed;
        // Before the first setHints there are no names to build from; the new speed is kept and
        // setHints uses it.
        if (hintNames_ != nullptr) {
            hints_ = ControlHints(hintSettings_, *hintNames_, hintDevice_, hintSpeed_);
        }
    }
    // The parent is not null here, because the caller has checked insidePrompt. A prompt without a
    // hint keeps its label at full height.
    const std::string_view hint = hints_.forPrompt(e.object().parent()->name());
    if (hint.empty()) {
        return;
    }
    // The game's own text keeps the top of the prompt; the hint reads under it.
    UiItem& text = ui.items[used_ - 1];
    text.size.y = kPromptTextHeight;
    // Worked out before windowItem, after which the text reference may be stale.
    const glm::vec2 at = text.position + glm::vec2(0.0f, kPromptTextHeight - 6.0f);
    UiItem& item = windowItem(ui, UiKind::Label, FlightInstruments::kItemId, at,
                              {kPromptSize.x, kHintHeight}, 16.0f);
    item.text = hint;
    item.textColour = kPromptText;
    item.anchor = kPromptAnchor;
    item.interactive = false;
}

void SceneUi::addControlsCard(const Gamemanagermain& gm, UiList& ui) {
    (void)gm;
    UiItem& card =
        windowItem(ui, UiKind::Panel, FlightInstruments::kItemId, kCardCorner, kCardSize, 20.0f);
    card.colour = {0.05f, 0.07f, 0.1f, 0.86f};
    card.interactive = false;
    card.anchor = kCardCorner;
    UiItem& title = windowItem(ui, UiKind::Label, FlightInstruments::kItemId,
                               kCardCorner + glm::vec2(0.0f, 10.0f), {kCardSize.x, 34.0f}, 24.0f);
    // Any device other than touch or a controller is titled as keys.
    title.text = hints_.device() == ControlHints::Device::Touch        ? "Touch controls"
                 : hints_.device() == ControlHints::Device::Controller ? "Controller"
                                                                       : "Keys";
    title.textColour = {1.0f, 0.85f, 0.35f, 1.0f};
    title.anchor = kCardCorner;
    title.interactive = false;
    // Rows start 50 below the card's top and are 34 apart: y 200, 234, 268 and so on for a card at
    // 150.
    for (int i = 0; i < ControlHints::kCardLines; ++i) {
        UiItem& line =
            windowItem(ui, UiKind::Label, FlightInstruments::kItemId,
                       kCardCorner + glm::vec2(14.0f, 50.0f + 34.0f * static_cast<float>(i)),
                       {kCardSize.x - 24.0f, 32.0f}, 18.0f);
        line.text = hints_.cardLine(i);
        line.align = UiAlign::Left;
        line.textColour = {0.92f, 0.94f, 0.97f, 1.0f};
        line.anchor = kCardCorner;
        line.interactive = false;
    }
}

// Restyles an item already in the list, by index because next() may move the items. Kinds other
// than panel and label are left as they are.
void SceneUi::asTitle(std::size_t index, UiList& ui) {
    if (ui.items[index].kind == UiKind::Panel) {
        // The picture behind shows through.
        ui.items[index].colour.a = 0.0f;
    } else if (ui.items[index].kind == UiKind::Label) {
        UiItem& name = ui.items[index];
        name.position = {0.0f, 48.0f};
        name.size = {1280.0f, 150.0f};
        name.fontSize = 128.0f;
        name.textColour = {1.0f, 1.0f, 1.0f, 1.0f};
        // A drop shadow under the name, drawn first, so it reads over the bright sky too; the
        // name itself moves to the new last item.
        UiItem& top = next(ui);
        // The finished name is copied to the end, then its old slot becomes the shadow and is
        // drawn first. The slot is looked up by index again, as name may be stale by now.
        top = ui.items[index];
        UiItem& shadow = ui.items[index];
        // The copy keeps the element's id; the shadow takes 0, which elementOf turns into null.
        shadow.id = 0;
        shadow.interactive = false;
        shadow.position += glm::vec2(4.0f, 5.0f);
        shadow.textColour = {0.02f, 0.05f, 0.15f, 0.55f};
    }
}

// Runs while prompts are hidden too, so they keep their age and return in the same order once the
// panel closes. A slot of -1 marks a prompt not yet met this frame.
void SceneUi::placePrompts(bool hidden) {
    promptsHidden_ = hidden;
    for (PromptSlot& p : prompts_) {
        p.slot = -1;
    }
    for (const Ordered& o : order_) {
        if (!isPrompt(*o.element)) {
            continue;
        }
        const SceneObject* owner = &o.element->object();
        auto it = std::find_if(prompts_.begin(), prompts_.end(),
                               [&](const PromptSlot& p) { return p.prompt == owner; });
        if (it == prompts_.end()) {
            // The slot of 0 here and in the branch below only means present; real slots are dealt
            // out after sorting.
            prompts_.push_back({owner, frames_, o.sequence, 0});
        } else {
            it->slot = 0;
            it->sequence = o.sequence;
        }
    }
    // Prompts gone this frame lose their place; a prompt shown again counts as new.
    std::erase_if(prompts_, [](const PromptSlot& p) { return p.slot < 0; });
    // Newest first, then hierarchy order for prompts that came up in the same frame. One first
    // seen in frame 140 takes slot 0 at y 90 and pushes one from frame 100 to slot 1 at y 182.
    std::sort(prompts_.begin(), prompts_.end(), [](const PromptSlot& a, const PromptSlot& b) {
        return a.seenAt != b.seenAt ? a.seenAt > b.seenAt : a.sequence < b.sequence;
    });
    for (std::size_t i = 0; i < prompts_.size(); ++i) {
        prompts_[i].slot = static_cast<int>(i);
    }
}

// A prompt looks up its own slot, a label its parent's. With no slot found the result is false,
// and position and size stay untouched.
bool SceneUi::promptRect(const UiElement& e, glm::vec2& position, glm::vec2& size) const {
    const SceneObject* owner = isPrompt(e) ? &e.object() : e.object().parent();
    for (const PromptSlot& p : prompts_) {
        if (p.prompt == owner) {
            position = kPromptCorner +
                       glm::vec2(0.0f, static_cast<float>(p.slot) * (kPromptSize.y + kPromptGap));
            size = kPromptSize;
            return true;
        }
    }
    return false;
}

void SceneUi::addFlight(Engine& engine, const Gamemanagermain* gm, UiList& ui) {
    if (gm == nullptr || !hud_.flying) {
        return;
    }
    // out carries its own count on from used_, so next() and windowItem must not be called until
    // used_ is taken back at the end; both would fill the same slots.
    UiListWriter out(ui, used_);
    const LevelCourse& course = levelCourse(Levelsslection::LevelSelected);
    // The pause panel shows the map whatever mapShown_ says, and a fail panel that is no longer
    // held back shows the reason. Other panels leave the flight out altogether.
    if (!panelUp(*gm)) {
        instrumentsShown_ = true;
        instruments_.add(hud_, engine.clock().realTime(), out);
        if (mapShown_) {
            map_.add(course, hud_, kFlightMapCorner, kFlightMapSize, out);
        }
    } else if (shown(gm->pausepanel)) {
        map_.add(course, hud_, kPauseMapCorner, kPauseMapSize, out);
    } else if (shown(gm->levelfailpanel) && !failedHeld_ &&
               hud_.failure != HudReadout::Failure::None) {
        // Under the panel's title, above its buttons.
        UiItem& why = out.add(UiKind::Label, FlightInstruments::kItemId, {340.0f, 204.0f},
                              {600.0f, 44.0f}, 28.0f);
        why.text = failureWords(hud_.failure);
        why.textColour = {1.0f, 0.78f, 0.3f, 1.0f};
        why.anchor = {640.0f, 360.0f};
    }
    used_ = out.used();
}

void SceneUi::addUnlock(Engine& engine, UiList& ui) {
    // The saved count of open levels only ever grows; when it does, say which level opened.
    const int unlocked = engine.prefs().getInt("Unlocked", 0);
    const double now = engine.clock().realTime();
    // A negative unlockedSeen_ makes the first read set the baseline without a message. A count
    // going from 3 to 4 announces level 5; a jump over several levels names just the highest, and
    // nothing is announced past the last level.
    if (unlockedSeen_ >= 0 && unlocked > unlockedSeen_ && unlocked + 1 <= levels::kLast) {
        unlockText_ = "Level " + std::to_string(unlocked + 1) + " is open!";
        unlockUntil_ = now + kUnlockSeconds;
    }
    unlockedSeen_ = unlocked;
    if (now >= unlockUntil_) {
        return;
    }
    UiItem& banner =
        windowItem(ui, UiKind::Banner, kOverlay, {390.0f, 76.0f}, {500.0f, 54.0f}, 30.0f);
    banner.colour = {0.15f, 0.55f, 0.25f, 0.95f};
    banner.text = unlockText_;
    banner.cornerRadius = 27.0f;
    banner.interactive = false;
}

void SceneUi::addAdHost(UiList& ui) {
    SimulatedAdHost& host = adHost_;
    const glm::vec2 screen(UiElement::kReferenceWidth, UiElement::kReferenceHeight);
    if (host.bannerShowing()) {
        UiItem& banner = windowItem(ui, UiKind::Banner, kOverlay, {0.0f, screen.y - kBannerHeight},
                                    {screen.x, kBannerHeight}, 18.0f);
        banner.colour = {0.15f, 0.35f, 0.75f, 0.95f};
        banner.text = "Advertisement";
        banner.cornerRadius = 0.0f;
    }
    // A changed request count opens the page once; it then stays open until apply() sees one of
    // its two buttons.
    if (host.requests().gameCentre != gameCentreSeen_) {
        gameCentreSeen_ = host.requests().gameCentre;
        gameCentreOpen_ = true;
    }
    const std::optional<double> video = host.videoRemainingSeconds();
    // A video or interstitial goes first. gameCentreOpen_ is not cleared meanwhile, so the page
    // shows once the advert has ended.
    if (!video && !host.interstitialShowing()) {
        if (gameCentreOpen_) {
            addGameCentre(ui);
        }
        return;
    }
    // The cover is only a picture; taps on what lies behind it are stopped by adModal in apply().
    UiItem& cover = windowItem(ui, UiKind::Panel, kOverlay, {0.0f, 0.0f}, screen, 0.0f);
    cover.colour = {0.03f, 0.03f, 0.06f, 0.96f};
    cover.cornerRadius = 0.0f;
    cover.interactive = false;

    UiItem& title =
        windowItem(ui, UiKind::Label, kOverlay, {240.0f, 250.0f}, {800.0f, 80.0f}, 44.0f);
    title.text = video ? "Rewarded video" : "Advertisement";
    if (!video) {
        return;  // an interstitial closes by itself
    }
    UiItem& count =
        windowItem(ui, UiKind::Label, kOverlay, {240.0f, 340.0f}, {800.0f, 60.0f}, 30.0f);
    // Rounded up, so 4.2 s left reads 5 and the last second reads 1.
    std::snprintf(countdown_, sizeof countdown_, "Reward in %d s",
                  static_cast<int>(std::ceil(*video)));
    count.text = countdown_;

    UiItem& close =
        windowItem(ui, UiKind::Button, kVideoClose, {1110.0f, 30.0f}, {140.0f, 56.0f}, 24.0f);
    close.colour = {0.85f, 0.85f, 0.88f, 1.0f};
    close.textColour = {0.1f, 0.1f, 0.1f, 1.0f};
    close.text = "Close";
}

void SceneUi::addGameCentre(UiList& ui) {
    // The store's game-centre page: the player signs in (the host reports the entry) or leaves.
    UiItem& cover =
        windowItem(ui, UiKind::Panel, kOverlay, {290.0f, 160.0f}, {700.0f, 400.0f}, 0.0f);
    cover.colour = {0.1f, 0.2f, 0.35f, 0.97f};
    cover.interactive = false;

    windowItem(ui, UiKind::Label, kOverlay, {290.0f, 200.0f}, {700.0f, 70.0f}, 40.0f).text =
        "Game centre";

    windowItem(ui, UiKind::Label, kOverlay, {290.0f, 290.0f}, {700.0f, 60.0f}, 26.0f).text =
        "Sign in to collect today's gift";

    const auto addButton = [&](int id, float x, const char* caption) {
        UiItem& b = windowItem(ui, UiKind::Button, id, {x, 430.0f}, {220.0f, 70.0f}, 26.0f);
        b.colour = {0.85f, 0.55f, 0.15f, 1.0f};
        b.textColour = {0.1f, 0.08f, 0.05f, 1.0f};
        b.text = caption;
    };
    // Both buttons close the page in apply(), but only this one reports an entry to the host.
    addButton(kGameCentreEnter, 400.0f, "Sign in");
    addButton(kGameCentreBack, 660.0f, "Back");
}

void SceneUi::addToast(Engine& engine, UiList& ui) {
    const AdService::Counters& counters = engine.ads().counters();
    const double now = engine.clock().realTime();
    // Compares the counter and not the text, so the same message sent again restarts its time. Of
    // several toasts between two frames, the last is shown.
    if (counters.toasts != toastsSeen_) {
        toastsSeen_ = counters.toasts;
        toastText_ = counters.lastToast;
        toastUntil_ = now + kToastSeconds;
    }
    if (now >= toastUntil_ || toastText_.empty()) {
        return;
    }
    UiItem& toast =
        windowItem(ui, UiKind::Banner, kOverlay, {340.0f, 600.0f}, {600.0f, 56.0f}, 26.0f);
    toast.colour = {0.12f, 0.12f, 0.14f, 0.92f};
    toast.text = toastText_;
    toast.cornerRadius = 28.0f;
    toast.interactive = false;
}

// Asked again for each click in apply(), so an advert or page opened by one click can already
// block the next.
bool SceneUi::adModal(Engine& engine) const {
    if (!engine.hasAds()) {
        return false;
    }
    SimulatedAdHost& host = adHost_;
    return host.videoRemainingSeconds().has_value() || host.interstitialShowing() ||
           gameCentreOpen_;
}

void SceneUi::apply(Engine& engine, const UiInput& input) {
    for (const UiScrollDrag& drag : input.drags) {
        const auto index = static_cast<std::size_t>(drag.scrollBarId - 1);
        // Ids below 1 fail the first test and ids past the list the second. The cast below then
        // passes over elements that are not scroll bars.
        if (drag.scrollBarId < 1 || index >= elements_.size()) {
            continue;
        }
        if (auto* bar = dynamic_cast<ScrollBar*>(elements_[index].get())) {
            bar->setValue(drag.value);
        }
    }
    for (const UiClick& click : input.clicks) {
        // Handled ahead of the modal test below, which would otherwise swallow the very buttons
        // that close a video or the game-centre page.
        if (click.buttonId == kVideoClose) {
            adHost_.closeVideo();
            continue;
        }
        if (click.buttonId == kGameCentreEnter || click.buttonId == kGameCentreBack) {
            if (click.buttonId == kGameCentreEnter) {
                adHost_.reportGameCentreEntry();
            }
            gameCentreOpen_ = false;
            continue;
        }
        const bool bannerHit = engine.hasAds() && inBanner(click.point) && adHost_.bannerShowing();
        // A press that began on a scroll bar, or on an item with the release on no button, counts
        // as a slide. A press that met no item still goes on to the scene.
        const bool slidOff = click.pressedScrollBar || (click.pressedId >= 0 && click.buttonId < 0);
        // failedHeld_ is tested as well because the held fail panel is left out of the list, and a
        // tap must not reach what the player cannot see.
        if (adModal(engine) || bannerHit || slidOff || failedHeld_ || !engine.hasScene()) {
            continue;
        }
        // The router gets only the scene and the point, so it finds the target itself and the
        // clicked item's id is not passed on.
        TapRouter::tap(engine.scene(), click.point);
    }
}

}  // namespace ws::frontend
