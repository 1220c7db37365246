/*
 * Runs randomized fields of colliders through the physics world and compares the events its
 * sensors hear with a reference that tests all pairs directly. The test builds the scene and a
 * parallel list of members, then moves, relocates and switches objects before each step. The world
 * has to step first, since the reference reads the colliders' cached shapes instead of working
 * them out from the transforms. The reference remembers the pairs of its last call, so it must be
 * called exactly once per world step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Overlap.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::Journal;
using test::PhysicsRig;
using test::Sensor;

// One collider of the randomized field, as the reference sees it.
struct Member {
    SceneObject* object;
    Collider* collider;
    SceneObject* body;  // the object carrying its Body, or null for still scenery
    // True for members that the test pushes along by their velocity. A child collider has false
    // here although it has a body, because it is carried along by its parent.
    bool moves;
};

// A pair is identified and ordered by its two collider ids alone. The member indices just lead
// back to the objects when the events are written.
struct RefPair {
    std::uint32_t first, second;
    std::size_t a, b;  // members
    friend bool operator<(const RefPair& l, const RefPair& r) {
        return l.first < r.first || (l.first == r.first && l.second < r.second);
    }
    friend bool operator==(const RefPair& l, const RefPair& r) {
        return l.first == r.first && l.second == r.second;
    }
};

// The events of one step worked out the slow way: every collider against every other, then the
// documented order (leaves, enter and stay per trigger pair, new contacts), each event to the
// first side and then the other, to the sides whose objects still take part.
class Reference {
  public:
    explicit Reference(const std::vector<Member>& members) : m_(members) {}

    Journal step() {
        std::vector<RefPair> triggers, contacts;
        for (std::size_t i = 0; i < m_.size(); ++i) {
            for (std::size_t j = i + 1; j < m_.size(); ++j) {
                const Member& p = m_[i];
                const Member& q = m_[j];
                // Skips pairs that give no events: an inactive side, two triggers, no body on
                // either side, or both colliders on one object or one body. The last rule keeps a
                // body from meeting its own child collider. The shape test comes last, so shapes
                // of inactive objects are not read.
                if (!p.object->activeInHierarchy() || !q.object->activeInHierarchy() ||
                    (p.collider->isTrigger && q.collider->isTrigger) || (!p.body && !q.body) ||
                    p.object == q.object || (p.body && p.body == q.body) ||
                    !overlaps(p.collider->cachedShape(), q.collider->cachedShape())) {
                    continue;
                }
                std::size_t a = i, b = j;
                // Puts the trigger first whatever its id, and otherwise the lower id. Solids 7 and
                // 3 become (3, 7), but solid 3 with trigger 7 becomes (7, 3). Two triggers cannot
                // get this far.
                if (q.collider->isTrigger ||
                    (!p.collider->isTrigger &&
                     q.collider->colliderId() < p.collider->colliderId())) {
                    std::swap(a, b);
                }
                RefPair pair{m_[a].collider->colliderId(), m_[b].collider->colliderId(), a, b};
                (m_[a].collider->isTrigger ? triggers : contacts).push_back(pair);
            }
        }
        // Sorting fixes the order of the events and is also what the binary searches below rely
        // on, both now and, through the saved lists, at the next step.
        std::sort(triggers.begin(), triggers.end());
        std::sort(contacts.begin(), contacts.end());
        Journal out;
        // A pair is left for whatever reason it is missing now, be it distance or an object
        // switched off.
        for (const RefPair& was : triggersBefore_) {
            if (!std::binary_search(triggers.begin(), triggers.end(), was)) {
                both(out, "leave", was);
            }
        }
        // A new pair reports enter and stay in the same step.
        for (const RefPair& now : triggers) {
            if (!std::binary_search(triggersBefore_.begin(), triggersBefore_.end(), now)) {
                both(out, "enter", now);
            }
            both(out, "stay", now);
        }
        // Contacts are told once when they begin; neither their lasting nor their end gives an
        // event.
        for (const RefPair& now : contacts) {
            if (!std::binary_search(contactsBefore_.begin(), contactsBefore_.end(), now)) {
                both(out, "contact", now);
            }
        }
        triggersBefore_ = triggers;
        contactsBefore_ = contacts;
        return out;
    }

  private:
    void both(Journal& out, const char* what, const RefPair& pair) const {
        for (const auto& [self, other] : {std::pair{pair.a, pair.b}, std::pair{pair.b, pair.a}}) {
            // A side that is switched off hears nothing, but the other side still does: if a zone
            // goes inactive around a probe, just the probe's leave is written.
            if (m_[self].object->activeInHierarchy()) {
                out.push_back(m_[self].object->name() + " " + what + " " +
                              m_[other].object->name());
            }
        }
    }

    // Held by reference and indexed by the saved pairs, so the list must outlive this object and
    // keep its order between steps.
    const std::vector<Member>& m_;
    std::vector<RefPair> triggersBefore_, contactsBefore_;
};

TEST(PhysicsPairs, EventsMatchEveryColliderTestedAgainstEveryOther) {
    struct Case {
        unsigned seed;
        // With a count of 120 and movingOneIn of 10, members 0, 10 and so on up to 110 get bodies:
        // 12 movers among 108 pieces of scenery, before child colliders and the ground are added.
        int count;
        float side;
        int movingOneIn;
        // Scenery marked still, so the world carries it over between steps; moved by hand only
        // after markMoving(), and marked still again at the next step.
        bool stillScenery;
    };
    const Case cases[] = {{1, 40, 30, 4, false},   {2, 120, 40, 10, false}, {3, 60, 12, 2, false},
                          {4, 200, 60, 25, false}, {5, 120, 40, 10, true},  {6, 200, 60, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        PhysicsRig rig;
        std::vector<Member> members;
        std::vector<glm::vec3> velocity;
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<float> at(0.0f, c.side);
        std::uniform_real_distribution<float> size(0.5f, 4.0f);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        rig.build([&](Scene& s) {
            for (int i = 0; i < c.count; ++i) {
                const std::string name = std::to_string(i);
                const glm::vec3 where(at(rng), at(rng) * 0.1f, at(rng));
                SceneObject* o = nullptr;
                if (i % c.movingOneIn == 0) {
                    o = &rig.probe(s, name.c_str(), where, 0.5f + 0.25f * size(rng));
                    // Some bodies are triggers themselves, some carry a second collider below.
                    o->get<Collider>()->isTrigger = i % 3 == 0;
                    members.push_back({o, o->get<Collider>(), o, true});
                    velocity.push_back(glm::vec3(unit(rng), 0.2f * unit(rng), unit(rng)));
                    if (i % 5 == 0) {
                        SceneObject& child = s.create(name + ".child", o);
                        child.transform().localPosition = {1.5f, 0, 0};
                        child.add<BoxCollider>().size = {1, 1, 1};
                        child.add<Sensor>(rig.journal);
                        // Names the parent as the body, which is how the reference knows not to
                        // pair the child with it.
                        members.push_back({&child, child.get<Collider>(), o, false});
                        // The empty entry keeps the velocities aligned with the members by index.
                        velocity.push_back({});
                    }
                } else {
                    const glm::vec3 extent(size(rng), size(rng), size(rng));
                    o = i % 4 == 1 ? &rig.zone(s, name.c_str(), where, extent)
                                   : &rig.block(s, name.c_str(), where, extent);
                    members.push_back({o, o->get<Collider>(), nullptr, false});
                    velocity.push_back({});
                    if (c.stillScenery) {
                        o->get<Collider>()->markStill();
                    }
                }
                o->add<Sensor>(rig.journal);
            }
            // A ground plane under all of it.
            SceneObject& ground = rig.block(s, "ground", {c.side / 2, -0.5f, c.side / 2},
                                            {c.side * 2, 1.0f, c.side * 2});
            ground.add<Sensor>(rig.journal);
            members.push_back({&ground, ground.get<Collider>(), nullptr, false});
            velocity.push_back({});
            if (c.stillScenery) {
                ground.get<Collider>()->markStill();
            }
        });
        Reference reference(members);
        std::size_t events = 0;
        std::uniform_int_distribution<std::size_t> pick(0, members.size() - 1);
        Collider* movedByHand = nullptr;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(step);
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].moves) {
                    // Movers go in straight lines, at most 0.4 a step along an axis and so up to
                    // 48 over the 120 steps, which makes them enter and leave much of the scenery.
                    members[i].object->transform().localPosition += 0.4f * velocity[i];
                }
            }
            // Now and then still scenery is moved by hand (onto another member, maybe a moving
            // one), and something is switched off or on.
            if (step % 7 == 3) {
                SceneObject& o = *members[pick(rng)].object;
                // Keeps the target within the first quarter or so of the list: with 43 members, 43
                // / 4 + 1 = 11 gives indices 0 to 10.
                const Member& onto = members[pick(rng) % (members.size() / 4 + 1)];
                // Leaves out child colliders and objects with bodies, so that just the scenery is
                // relocated.
                if (!o.parent() && !o.get<Body>()) {
                    if (c.stillScenery) {
                        movedByHand = o.get<Collider>();
                        movedByHand->markMoving();
                    }
                    o.transform().localPosition = onto.object->transform().localPosition;
                }
            }
            if (step % 7 == 4 && movedByHand) {
                movedByHand->markStill();
                movedByHand = nullptr;
            }
            if (step % 5 == 4) {
                SceneObject& o = *members[pick(rng)].object;
                // Switching off a parent silences its child too, which is why the reference asks
                // for activeInHierarchy().
                o.setActive(!o.activeSelf());
            }
            const Journal heard = rig.step();
            const Journal expected = reference.step();
            // Stops at the first difference, because both sides carry their pairs forward and
            // later steps could differ merely as a result.
            ASSERT_EQ(heard, expected);
            events += heard.size();
        }
        // Two empty journals compare equal, so without this count a field where nothing met would
        // pass.
        EXPECT_GT(events, 200u) << "the field should be busy enough to show a fault";
    }
}

}  // namespace
}  // namespace ws
