#pragma once
// References that know when their target is gone. Objects, components and joints own a life
// token; a Ref reads as none once the target has been removed, so routines, tweens, delayed
// calls and host replies can outlive what they point at. Test a Ref (or take get()) before
// using it: -> and * on a Ref that reads as none is a bug and asserts.
#include <memory>

#include "engine/core/assert.h"

namespace bx {

struct LifeToken {};

class Tracked {
public:
    Tracked() : _life(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;
    std::weak_ptr<LifeToken> Life() const { return _life; }

private:
    std::shared_ptr<LifeToken> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _p(p) {
        if (p) _life = p->Life();
    }
    template <class U>
    Ref(const Ref<U>& o) : _p(o.get()) {
        if (_p) _life = _p->Life();
    }

    T* get() const { return (_p && !_life.expired()) ? _p : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        _p = nullptr;
        _life.reset();
    }

private:
    T* Checked() const {
        T* p = get();
        BX_ASSERT(p, "dereferenced a Ref that reads as none (never set, or its target is gone)");
        return p;
    }

    T* _p = nullptr;
    std::weak_ptr<LifeToken> _life;
};

}  // namespace bx
