#pragma once
// Routines, delayed calls by name and named messages: everything that runs later on behalf of a
// component and must read as gone once that component is.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace bx {

class Engine;
class Object;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& e) : _engine(e) {}
    ~RoutineScheduler();

    void Start(Component* owner, Routine routine, const std::string& name);
    void StopNamed(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    size_t CountFor(const Component* owner) const;
    size_t count() const;

    // Resumes the routines whose wait has ended: frame waits or fixed-step waits.
    void ResumeFrame();
    void ResumeFixedStep();

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        Ref<Component> ownerRef;
        std::string name;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const Entry& e, bool fixedStep) const;
    void ResumeEntry(size_t index);
    void Sweep();

    Engine& _engine;
    std::vector<Entry> _entries;
    int _depth = 0;  // nested resumes: sweep only at the outermost
};

class InvokeScheduler {
public:
    explicit InvokeScheduler(Engine& e) : _engine(e) {}
    void Add(Component* owner, const std::string& method, float delay, float rate);
    void Cancel(const Component* owner);
    void Cancel(const Component* owner, const std::string& method);
    bool IsInvoking(const Component* owner, const std::string& method) const;
    void Run();

private:
    struct Entry {
        const Component* owner;
        Ref<Component> ownerRef;
        std::string method;
        double due;
        float rate;  // <= 0: once
        uint64_t sinceFrame;
        bool cancelled = false;
    };
    Engine& _engine;
    std::vector<Entry> _entries;
};

// Messages to an object by name, delivered at the start of the next frame (how host replies
// arrive). A message for an object or a method that no longer exists is dropped with a log line,
// and so is one sent by name before a scene load to an object of the unloaded scene: an object of
// the same name in the new scene is another one. Objects kept across scenes still get theirs.
// `delivered`, when given, runs only if a receiver took the message.
class MessageQueue {
public:
    using Delivered = std::function<void()>;
    explicit MessageQueue(Engine& e) : _engine(e) {}
    void Post(const std::string& objectName, const std::string& method, MessageArg arg = {},
              Delivered delivered = {});
    void Post(Object* target, const std::string& method, MessageArg arg = {}, Delivered delivered = {});
    void Deliver();
    size_t pending() const { return _queue.size(); }

private:
    struct Message {
        std::string objectName;
        Ref<Object> target;
        bool byRef = false;
        std::string method;
        MessageArg arg;
        Delivered delivered;
        uint64_t sceneSerial = 0;
    };
    Engine& _engine;
    std::deque<Message> _queue;
};

}  // namespace bx
