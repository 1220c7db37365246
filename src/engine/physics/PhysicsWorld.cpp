#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Overlap.h"

namespace ws {

namespace {

bool byIds(const auto& l, const auto& r) {
    return l.first < r.first || (l.first == r.first && l.second < r.second);
}

bool isUnder(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    entries_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) {
    if (collider.id_ == 0) {
        collider.id_ = nextId_++;
    }
}

void PhysicsWorld::takePart(Collider& collider, bool taking) {
    // A level switches hundreds of colliders off at its start, so each knows its own entry
    // instead of being searched for; a leaving one leaves a hole that the next step closes.
    const bool listed = collider.entry_ != Collider::kNoEntry;
    if (taking && !listed) {
        collider.entry_ = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({Ref<Collider>(&collider), collider.id_});
        regather_ = true;
    } else if (!taking && listed) {
        entries_[collider.entry_].ref.reset();
        collider.entry_ = Collider::kNoEntry;
        regather_ = true;
    }
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.ref.get() != nullptr; }));
}

void PhysicsWorld::colliderGone(Collider& collider) {
    const std::uint32_t id = collider.id_;
    const bool inside = std::any_of(triggersBefore_.begin(), triggersBefore_.end(),
                                    [&](const Pair& p) { return p.first == id || p.second == id; });
    if (!inside) {
        return;
    }
    if (!ghostScene_) {
        ghostScene_ = std::make_unique<Scene>(engine_, "physics stand-ins");
    }
    SceneObject& standIn = ghostScene_->create(collider.object().name());
    standIn.setTag(collider.object().tag());
    auto& shape = standIn.add<BoxCollider>();
    shape.isTrigger = collider.isTrigger;
    shape.center = collider.center;
    ghosts_.push_back({id, Ref<Collider>(&shape)});
}

void PhysicsWorld::step(float /*dt*/) {
    gather();
    findPairs();
    diff();
    deliver();
    if (!ghosts_.empty()) {
        ghosts_.clear();
        ghostScene_.reset();
    }
}

// Called only when a body has been added since the collider last looked, or its own has gone.
void PhysicsWorld::refreshBody(Collider& c) const {
    c.bodyEpoch_ = bodyEpoch_;
    c.body_.reset();
    c.onBody_ = false;
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        if (Body* body = o->get<Body>()) {
            c.body_ = Ref<Body>(body);
            c.onBody_ = true;
            return;
        }
    }
}

void PhysicsWorld::gather() {
    if (regather_ || gatheredEpoch_ != bodyEpoch_) {
        gatherAll();
    }
#ifndef NDEBUG
    checkCarried();
#endif
    gatherFresh();
}

// Files every taking-part collider: the still ones off any body into the carried places at the
// front, the rest into fresh_ for gatherFresh(). Also closes the holes left by colliders gone.
void PhysicsWorld::gatherAll() {
    // Sized for every entry and filled by index: the lists only ever grow, and a step
    // uses their first taking_ places.
    if (proxies_.size() < entries_.size()) {
        proxies_.resize(entries_.size());
        boxes_.resize(entries_.size());
        moving_.resize(entries_.size());
        fresh_.reserve(entries_.size());
    }
    // Held in locals: the stores through collider pointers below would otherwise make the
    // compiler load every list's bounds and the count again for each collider.
    Entry* const entries = entries_.data();
    Proxy* const proxies = proxies_.data();
    Aabb* const boxes = boxes_.data();
    std::uint8_t* const moving = moving_.data();
    const std::size_t count = entries_.size();
    std::size_t carried = 0;
    std::size_t kept = 0;
    fresh_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Collider* c = entries[i].ref.get();
        if (!c) {
            continue;
        }
        if (kept != i) {
            c->entry_ = static_cast<std::uint32_t>(kept);
            entries[kept] = entries[i];
        }
        ++kept;
        if (c->isActiveAndEnabled()) {
            if (c->bodyEpoch_ != bodyEpoch_ || (c->onBody_ && !c->body_)) {
                refreshBody(*c);
            }
            if (c->still_ && !c->onBody_) {
                const Shape& shape = c->cachedShape();
                proxies[carried] = {c,     c->id_, c->object().handle(), Handle{}, c->isTrigger,
                                    false, &shape, c->shapeVersion_};
                boxes[carried] = c->cachedBounds();
                moving[carried] = 0;
                ++carried;
                continue;
            }
        }
        // Looked at again each step, put away ones too, as they are now.
        fresh_.push_back(c);
    }
    entries_.resize(kept);
    carried_ = carried;
    ++carriedVersion_;
    gatheredEpoch_ = bodyEpoch_;
    regather_ = false;
}

void PhysicsWorld::gatherFresh() {
    Proxy* const proxies = proxies_.data();
    Aabb* const boxes = boxes_.data();
    std::uint8_t* const moving = moving_.data();
    std::size_t taking = carried_;
    for (Collider* const c : fresh_) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->bodyEpoch_ != bodyEpoch_ || (c->onBody_ && !c->body_)) {
            refreshBody(*c);
        }
        const Shape& shape = c->cachedShape();
        proxies[taking] = {
            c,          c->id_, c->object().handle(), c->body_.handle(), c->isTrigger,
            c->onBody_, &shape, c->shapeVersion_};
        boxes[taking] = c->cachedBounds();
        moving[taking] = c->onBody_ ? 1 : 0;
        ++taking;
    }
    taking_ = taking;
}

#ifndef NDEBUG
// Debug builds only: what a full gathering would see of the carried ones, so a still collider
// changed without markMoving() is caught at the step it changed, naming it.
void PhysicsWorld::checkCarried() const {
    for (std::size_t i = 0; i < carried_; ++i) {
        const Proxy& p = proxies_[i];
        const Collider& c = *p.collider;
        c.cachedShape();  // stops at a moved one
        if (!c.isActiveAndEnabled() || !c.still_ || c.onBody_ || c.isTrigger != p.trigger) {
            std::fprintf(stderr,
                         "collider on \"%s\" is marked still but has changed; call markMoving()"
                         " before changing it\n",
                         c.object().path().c_str());
            std::abort();
        }
    }
}
#endif

void PhysicsWorld::findPairs() {
    const std::span<const Proxy> fresh(proxies_.data() + carried_, taking_ - carried_);
    const bool carriedSame = carriedVersion_ == pairedVersion_;
    if (carriedSame &&
        std::equal(fresh.begin(), fresh.end(), pairedProxies_.begin(), pairedProxies_.end())) {
        triggers_ = foundTriggers_;
        contacts_ = foundContacts_;
        return;
    }
    triggers_.clear();
    contacts_.clear();
    // Two colliders off any body never sense each other, so the broad phase leaves such pairs
    // out and the still scenery stays out of each step's work.
    for (const BroadPhase::Pair& candidate : broad_.findPairs(
             std::span<const Aabb>(boxes_.data(), taking_),
             std::span<const std::uint8_t>(moving_.data(), taking_), carriedSame ? carried_ : 0)) {
        const Proxy* p = &proxies_[candidate.a];
        const Proxy* q = &proxies_[candidate.b];
        if ((p->trigger && q->trigger) || (!p->onBody && !q->onBody) || p->object == q->object ||
            (p->onBody && q->onBody && p->body == q->body)) {
            continue;
        }
        if (!overlaps(*p->shape, *q->shape)) {
            continue;
        }
        if (q->trigger || (!p->trigger && q->id < p->id)) {
            std::swap(p, q);
        }
        std::vector<Pair>& list = p->trigger ? triggers_ : contacts_;
        list.push_back(
            {p->id, q->id, Ref<Collider>(p->collider), Ref<Collider>(q->collider), false});
    }
    std::sort(triggers_.begin(), triggers_.end(), byIds<Pair, Pair>);
    std::sort(contacts_.begin(), contacts_.end(), byIds<Pair, Pair>);
    pairedVersion_ = carriedVersion_;
    pairedProxies_.assign(fresh.begin(), fresh.end());
    foundTriggers_ = triggers_;
    foundContacts_ = contacts_;
}

void PhysicsWorld::diff() {
    events_.clear();
    leaving_.clear();
    std::size_t i = 0;
    for (std::size_t j = 0; j < triggers_.size(); ++j) {
        while (i < triggersBefore_.size() && byIds(triggersBefore_[i], triggers_[j])) {
            leaving_.push_back(triggersBefore_[i++]);
        }
        const auto index = static_cast<std::uint32_t>(j);
        if (i < triggersBefore_.size() && !byIds(triggers_[j], triggersBefore_[i])) {
            triggers_[j].entered = true;
            ++i;
        } else {
            events_.push_back({Kind::Enter, index});
        }
        events_.push_back({Kind::Stay, index});
    }
    while (i < triggersBefore_.size()) {
        leaving_.push_back(triggersBefore_[i++]);
    }
    i = 0;
    for (std::size_t j = 0; j < contacts_.size(); ++j) {
        while (i < contactsBefore_.size() && byIds(contactsBefore_[i], contacts_[j])) {
            ++i;
        }
        if (i < contactsBefore_.size() && !byIds(contacts_[j], contactsBefore_[i])) {
            contacts_[j].entered = true;
            ++i;
        } else {
            events_.push_back({Kind::Contact, static_cast<std::uint32_t>(j)});
        }
    }
    std::swap(triggers_, triggersBefore_);
    std::swap(contacts_, contactsBefore_);
}

Collider* PhysicsWorld::resolve(const Ref<Collider>& ref, std::uint32_t id) const {
    if (Collider* c = ref.get()) {
        return c;
    }
    for (const Ghost& g : ghosts_) {
        if (g.id == id) {
            return g.standIn.get();
        }
    }
    return nullptr;
}

void PhysicsWorld::deliver() {
    for (const Pair& pair : leaving_) {
        // Handlers cannot free a collider mid-step (that waits for the frame's end), so both
        // resolve for the second delivery too; deliverTo sees whether that side still takes part.
        Collider* a = resolve(pair.a, pair.first);
        Collider* b = resolve(pair.b, pair.second);
        if (a && b) {
            deliverTo(Kind::Leave, *a, *b);
            deliverTo(Kind::Leave, *b, *a);
        }
    }
    for (const Event& event : events_) {
        Pair& pair =
            event.kind == Kind::Contact ? contactsBefore_[event.pair] : triggersBefore_[event.pair];
        for (int side = 0; side < 2; ++side) {
            Collider* a = pair.a.get();
            Collider* b = pair.b.get();
            if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
                break;
            }
            if (event.kind != Kind::Stay) {
                pair.entered = true;
            }
            deliverTo(event.kind, side == 0 ? *a : *b, side == 0 ? *b : *a);
        }
    }
    auto notEntered = [](const Pair& p) { return !p.entered; };
    triggersBefore_.erase(
        std::remove_if(triggersBefore_.begin(), triggersBefore_.end(), notEntered),
        triggersBefore_.end());
    contactsBefore_.erase(
        std::remove_if(contactsBefore_.begin(), contactsBefore_.end(), notEntered),
        contactsBefore_.end());
}

void PhysicsWorld::deliverTo(Kind kind, Collider& self, Collider& other) {
    SceneObject& object = self.object();
    if (ghostScene_ && &object.scene() == ghostScene_.get()) {
        return;
    }
    const Handle handle = object.handle();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        if (!objecttable::find(handle) || !object.activeInHierarchy()) {
            return;
        }
        Component& c = *object.components()[i];
        if (!c.enabled()) {
            continue;
        }
        switch (kind) {
            case Kind::Leave:
                c.onTriggerExit(other);
                break;
            case Kind::Enter:
                c.onTriggerEnter(other);
                break;
            case Kind::Stay:
                c.onTriggerStay(other);
                break;
            case Kind::Contact:
                c.onCollisionEnter(other);
                break;
        }
    }
}

void PhysicsWorld::gatherSolids(const Aabb& region, const SceneObject& self,
                                std::vector<Shape>& out) const {
    out.clear();
    for (const Entry& entry : entries_) {
        const Collider* c = entry.ref.get();
        if (!c || c->isTrigger || !c->isActiveAndEnabled() || isUnder(c->object(), self)) {
            continue;
        }
        const Shape& shape = c->cachedShape();  // brings cachedBounds() up to date too
        if (c->cachedBounds().overlaps(region)) {
            out.push_back(shape);
        }
    }
}

}  // namespace ws
