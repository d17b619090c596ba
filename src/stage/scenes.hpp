#pragma once

#include "stage/group.hpp"

#include <map>

namespace stage {

enum class Phase { will, did };

/// One visit to a scene: made just before it is shown, destroyed when the hidden scenes are removed.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void show(Phase phase) = 0;
    virtual void hide(Phase phase) = 0;
};

/// Changes scenes. In order: hide "will", the fade out, hide "did", the new scene is made, show "will", the fade in,
/// show "did". The two fades share the change's time, and are no transitions that the game could cancel.
class Scenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>(Group& view)>;

    explicit Scenes(Stage& stage) : stage(stage) {}

    void add(const std::string& name, Factory factory) { factories[name] = std::move(factory); }
    bool exists(const std::string& name) const { return factories.contains(name); }

    /// A change asked for during another follows it. Throws `std::invalid_argument` for an unknown name.
    void gotoScene(const std::string& name, Millis fade);

    /// Destroys the scenes that have been left, with their views.
    void removeHidden();

    /// Destroys every scene without hiding it, before whatever the scenes refer to goes.
    void clear();

    /// Empty before the first scene.
    const std::string& currentName() const { return current.name; }
    Scene* currentScene() const { return current.scene.get(); }

    /// Throws a `FatalError` for a scene that cannot be built.
    void step();

private:
    struct Visit {
        std::string name;
        Handle<Group> view;
        std::unique_ptr<Scene> scene;
    };
    struct Request {
        std::string name;
        Millis fade;
    };
    struct Change {
        Request request;
        Ticks start;
        bool hasSwapped = false;
    };
    void begin(Request request);
    void swapIn();
    void hideCurrent(Phase phase);
    void showCurrent(Phase phase);

    Stage& stage;
    std::map<std::string, Factory> factories;
    Handle<Group> views;
    Visit current;
    std::vector<Visit> hidden;
    std::optional<Change> change;
    std::optional<Request> next;
};

} // namespace stage
