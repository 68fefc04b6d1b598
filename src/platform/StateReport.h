// A component that tells the headless runner's state probe its state: the probe's "state" event
// gets, under stateKey(), what reportState() writes. The probe gives each reporter the entry as
// it stands (null for the first), so a single object sets it (the door: {"state": ...}) and
// objects of which a scene has several append to it as a list (each with its name).
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace sl {

class StateReport {
public:
    virtual ~StateReport() = default;
    virtual std::string_view stateKey() const = 0;
    virtual void reportState(nlohmann::ordered_json& entry) const = 0;
};

}  // namespace sl
