/*
 * Decides whether a body rests on ground, directly or through whatever it is joined to or
 * touching. Contact notifications keep the ground flag and the last touched detector current, and
 * MakeLink records joints on both ends. CheckForGrounded then searches depth-first over both kinds
 * of connection, with one visited list for detectors and links so that cycles end.
 */
#include "game/ragdoll/ground_dedector.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/ragdoll/ground.h"

namespace brondix {

int GroundDedector::GdLink::_lastId = 0;

namespace {
// Detector identifiers count up from 1; link ids count down from -1.
int g_nextDetectorId = 0;

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

GroundDedector::GroundDedector() : _detectorId(++g_nextDetectorId) {}

// A missing argument yields a default link with Id 0, which is stored nowhere. Otherwise both ends
// keep a copy under the same Id, so the walk can go either way; a detector linked to itself stores
// it once.
GroundDedector::GdLink GroundDedector::MakeLink(bx::Tracked* joint, GroundDedector* parent,
                                                GroundDedector* child) {
    if (!joint || !parent || !child) return {};
    GdLink link;
    link.Id = --GdLink::_lastId;
    link.Joint = bx::Ref<bx::Tracked>(joint);
    link.Parent = bx::Ref<GroundDedector>(parent);
    link.Child = bx::Ref<GroundDedector>(child);
    parent->_links.push_back(link);
    if (child != parent) child->_links.push_back(link);
    return link;
}

void GroundDedector::OnCreate() {
    _rigidbody = GetComponent<bx::RigidBody>();
    // Only the joint the template gave the object; joints added later (holders) are not links.
    if (auto* joint = GetComponent<bx::Joint>())
        if (bx::RigidBody* connected = joint->connectedBody())
            if (auto* parent = connected->object()->GetComponent<GroundDedector>()) MakeLink(joint, parent, this);
}

void GroundDedector::OnContactBegin(const bx::Contact& contact) { ContactBegan(contact.otherObject); }
void GroundDedector::OnContactEnd(const bx::Contact& contact) { ContactEnded(contact.otherObject); }

// While ground is touched, further contacts are ignored, so neither the flag nor the last touched
// detector changes.
void GroundDedector::ContactBegan(bx::Object* other) {
    if (_touchGround) return;
    _touchGround = other && other->GetComponent<Ground>() != nullptr;
    _collided = bx::Ref<GroundDedector>(other ? other->GetComponent<GroundDedector>() : nullptr);
}

void GroundDedector::ContactEnded(bx::Object* other) {
    _collided.reset();
    if (_touchGround && other && other->GetComponent<Ground>()) _touchGround = false;
}

bool GroundDedector::CheckForGrounded() {
    _checkedIds.clear();
    return Check(this, _checkedIds);
}

// `ids` must be empty at the start of a search. A detector already listed returns false, meaning
// nothing new here, not that it is off the ground.
bool GroundDedector::Check(GroundDedector* detector, std::vector<int>& ids) {
    if (!detector) return false;
    if (Holds(ids, detector->_detectorId)) return false;
    ids.push_back(detector->_detectorId);
    if (detector->_touchGround) return true;
    if (GroundDedector* other = detector->_collided.get())
        if (other->_touchGround || Check(other, ids)) return true;
    // Index loop: the walk never adds links, but keep it safe against reallocation anyway.
    for (size_t i = 0; i < detector->_links.size(); ++i) {
        const GdLink& link = detector->_links[i];
        if (Holds(ids, link.Id)) continue;
        ids.push_back(link.Id);
        // A broken joint no longer carries the body, so its far side is not searched through this
        // link.
        if (link.IsBroken()) continue;
        GroundDedector* parent = link.Parent.get();
        GroundDedector* child = link.Child.get();
        if ((parent && parent != detector && Check(parent, ids)) || (child && child != detector && Check(child, ids)))
            return true;
    }
    return false;
}

}  // namespace brondix
