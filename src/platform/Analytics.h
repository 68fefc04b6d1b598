// Analytics: custom events with a name and ordered keys to whole-number, boolean and real
// values. Each event is appended as one JSON line to "analytics.jsonl" in the persistent data
// folder and emitted on the world's event stream (kind "analytics"). Nothing goes over the
// network. Backend: plain file appends (nlohmann-json for the line).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/World.h"

namespace sl {

// One typed value; the constructor chosen by the argument's type fixes the kind.
class AnalyticsValue {
public:
    enum class Kind { Int, Bool, Real };
    AnalyticsValue(int v) : kind_(Kind::Int), int_(v) {}
    AnalyticsValue(bool v) : kind_(Kind::Bool), bool_(v) {}
    AnalyticsValue(float v) : kind_(Kind::Real), real_(v) {}
    AnalyticsValue(double v) : kind_(Kind::Real), real_(v) {}

    Kind kind() const { return kind_; }
    int asInt() const { return int_; }
    bool asBool() const { return bool_; }
    double asReal() const { return real_; }

private:
    Kind kind_;
    int int_ = 0;
    bool bool_ = false;
    double real_ = 0;
};

using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics : public WorldSystem {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    explicit Analytics(World& world);

    // Records the event; the result is not reported (a failed append is logged once).
    void customEvent(const std::string& name, const AnalyticsValues& values = {});

    // "" when the world has no data folder (events then only reach the event stream).
    const std::string& filePath() const { return path_; }

private:
    World& world_;
    std::string path_;
    bool reportedFailure_ = false;
};

}  // namespace sl
