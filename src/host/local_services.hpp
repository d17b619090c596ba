#pragma once

#include "host/connection.hpp"
#include "stage/device.hpp"

// The two services that only the older scenes call.
namespace host {

/// Events go to the console, and no further.
class LocalAnalytics : public stage::Analytics {
public:
    explicit LocalAnalytics(stage::System& system) : system(system) {}
    void logEvent(const std::string& text) override { system.print("Analytics: " + text); }

private:
    stage::System& system;
};

class LocalGameNetwork : public stage::GameNetwork {
public:
    explicit LocalGameNetwork(Connection connection) : connection(connection) {}
    void start(const std::string&, std::function<void(const Answer&)> listener) override {
        connection.tell(std::move(listener), connection.isOffline ? Answer{true, 1, "no connection"} : Answer{});
    }

private:
    Connection connection;
};

} // namespace host
