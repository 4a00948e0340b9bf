#pragma once
// The debug log. Every line goes to one spdlog logger named "brondix"; tests attach a
// capture sink to read what was logged.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bx {

spdlog::logger& Log();

// Collects the formatted messages logged while it lives (tests, the runner's summary).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace bx
