/*
 * Creates the shared logger on first use and lets captures listen in on it. A capture adds its own
 * sink when constructed and removes it when destroyed; messages logged in between collect in that
 * sink, and the query methods work on a copy taken under its mutex.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>

namespace bx {

spdlog::logger& Log() {
    // A local static is initialised once, even if several threads log first at the same moment.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("brondix", console);
        l->set_pattern("[%L] %v");
        // The logger passes everything; the console shows info and above unless BRONDIX_LOG says otherwise,
        // so a capture sink still sees the debug lines.
        const char* level = std::getenv("BRONDIX_LOG");
        // spdlog takes an unknown level name as "off", which silences the console but not the
        // captures.
        console->set_level(level ? spdlog::level::from_str(level) : spdlog::level::info);
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;
    // Exposes the mutex that base_sink holds while it calls sink_it_, so readers and loggers
    // exclude each other.
    std::mutex& lock() { return mutex_; }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is the message without the "[%L]" prefix, and only a view, hence the copy.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
    _sink->set_level(spdlog::level::trace);
    Log().sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
    // Removes by pointer, so other captures alive at the same time stay attached.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard guard(_sink->lock());
    return _sink->lines;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(const std::string& fragment) const {
    auto lines = Lines();
    // Counts lines, not occurrences: a fragment found twice in one line adds one.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard guard(_sink->lock());
    _sink->lines.clear();
}

}  // namespace bx
