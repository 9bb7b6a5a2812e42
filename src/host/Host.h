// The host: owns every scene object, loads screens and templates, runs the hooks and
// the main loop, and holds time, chance, input, the profile store, the log and the
// settings. One Host runs at a time (Host::current()); it is platform-free and runs
// headless for tests and tools. Platforms drive it by calling tick() once per frame.
//
// Main loop (tick): input events are routed first, then the due fixed steps run (at
// most maxFixedStepsPerFrame; a longer stall is dropped, not caught up), then the
// frame hooks, then due delayed routines, then the profile's end of frame (told the real
// time and whether a screen was loaded since the last one; a store writes then if its
// schedule says so, and takes up values saved elsewhere just before a screen is built). Before
// every pass, components that have not begun get onBegin. A screen load requested
// inside a pass takes effect right after that pass; see Component.h for hook order.
//
// The passes walk short lists rather than every component: the components not yet
// begun, and the begun ones that may have an onFixedStep or an onFrame (a component
// leaves a hook's list once its class turns out not to have that hook).
//
// The class's code is split by seam: Host.cpp (lifetime, screens, hooks and the loop),
// HostObjects.cpp (objects, cloning, templates), HostInput.cpp (input routing) and
// HostUi.cpp (cameras and UI queries).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Audio.h"
#include "host/Callback.h"
#include "host/CameraShake.h"
#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Haptics.h"
#include "host/Input.h"
#include "host/Log.h"
#include "host/Math.h"
#include "host/ProfileStore.h"
#include "host/Random.h"
#include "host/Ref.h"
#include "host/Render.h"
#include "host/TextStore.h"
#include "host/Time.h"
#include "host/Ui.h"

namespace host {

class Host {
public:
    using ScreenBuilder = Callback<void(Host&)>;
    using TemplateBuilder = Callback<void(Host&, GameObject& root)>;
    using PictureBuilder = Callback<std::shared_ptr<const Picture>()>;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The running host (the one made last and still alive).
    static Host& current();
    static bool exists();
    /// The running host, or nullptr when there is none.
    static Host* running();

    // --- Screens ---------------------------------------------------------------
    void registerScreen(std::string name, ScreenBuilder builder);
    bool hasScreen(std::string_view name) const;
    /// Loads a screen by name. Inside a hook pass the load waits until the pass ends;
    /// outside, it happens at once. An unknown name does nothing but log.
    void loadScreen(std::string_view name);
    const std::string& activeScreen() const { return activeScreen_; }
    /// Name of a screen load waiting for the current pass to end, or "".
    const std::string& pendingScreen() const { return pendingScreen_; }
    /// Keeps an object (and its children) across screen loads.
    void keepAcrossScreens(GameObject& object);
    /// Increases with every screen load.
    int screenLoads() const { return screenLoads_; }

    // --- Objects ---------------------------------------------------------------
    /// A new object of the current screen (or of a template, when `parent` is one).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// A UI object: an object with a UiRect, under `parent` (or at the canvas root).
    GameObject& createUiObject(std::string name, GameObject* parent, Vec2 anchor, Vec2 anchoredPosition,
                               Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    /// Deep copy of `original` and its children at a world placement. References the
    /// copy's components hold into the original hierarchy are repointed into the copy.
    /// Cloning a template makes a scene object of the current screen.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    /// Deep copy placed under `parent`, keeping the original's world placement.
    GameObject& instantiate(const GameObject& original, GameObject* parent);
    /// Destroys an object, its children and their components (and delayed routines).
    /// Inside a pass the removal happens when the pass ends; the object reads as destroyed at once.
    void destroy(GameObject& object);

    /// The first active object of the current screen with this tag, or nullptr. The
    /// answer is kept until the scene or a tag changes, so asking every frame is cheap.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// The first object of the current screen with this name, active or not, or nullptr.
    GameObject* find(std::string_view name) const;
    /// Every live scene object (templates excluded), in creation order.
    std::vector<GameObject*> sceneObjects() const;
    /// Every live component of scene objects, in creation order.
    template <class T> std::vector<T*> componentsOf() const {
        std::vector<T*> out;
        for (Component* c : order_)
            if (c)
                if (T* p = componentAs<T>(c)) out.push_back(p);
        return out;
    }

    // --- Resources ---------------------------------------------------------------
    void registerTemplate(std::string name, TemplateBuilder builder);
    bool hasTemplate(std::string_view name) const;
    /// The template of that name, built on first use and the very same object for the
    /// rest of the run (changes to it persist). An unknown name gives nullptr.
    GameObject* loadTemplate(std::string_view name);
    void registerPicture(std::string name, PictureBuilder builder);
    /// A picture by resource name (built once), or nullptr.
    std::shared_ptr<const Picture> loadPicture(std::string_view name);

    // --- Rendering and UI queries -------------------------------------------------
    /// The enabled camera on an active object tagged "MainCamera", else the enabled
    /// camera with the highest depth, else nullptr.
    Camera* mainCamera() const;
    /// The enabled camera with the highest depth (what the renderer draws from).
    Camera* renderCamera() const;
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    /// Changes the window size; the UI is laid out again.
    void setScreenSize(int pixelWidth, int pixelHeight);
    /// Topmost UI object under a canvas point that catches the pointer, or nullptr.
    GameObject* uiHitTest(Vec2 canvasPoint) const;
    /// The button a finger at a canvas point would press: the first button up from the
    /// topmost element hit, or nullptr.
    Button* buttonAt(Vec2 canvasPoint) const;
    /// Whether a finger at the centre of `button` reaches it (drawn, and not covered).
    bool reachable(const Button& button) const;
    /// Nearest pickable (Collider) active scene object under a screen pixel, or nullptr.
    GameObject* pick(Vec2 pixels) const;
    /// UI objects in drawing order (parents before children, roots in creation order).
    std::vector<GameObject*> uiDrawOrder() const;
    /// Lays out every UI rectangle again.
    void layoutUi();

    // --- Services ----------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    /// When the input being handled happened, seconds of the game clock: inside a press
    /// or release handler the event's own moment (from the platform's timestamp, within
    /// the frame that delivers it; untimed events read the clock the game last saw);
    /// anywhere else the clock of the running pass.
    double inputTime() const;
    Log& log() { return log_; }
    Settings& settings() { return settings_; }
    /// Volume settings and one-shot sounds (the platform's audio backend plays them).
    AudioMixer& audio() { return audio_; }
    /// Vibration requests; platforms take them after each tick.
    Haptics& haptics() { return haptics_; }
    const AudioMixer& audio() const { return audio_; }
    /// The profile store; an in-memory one until the platform sets another.
    ProfileStore& profile() { return *profile_; }
    /// Uses `store` (not owned; it must outlive its use) or, with nullptr, the in-memory store.
    void setProfile(ProfileStore* store);
    MemoryProfileStore& memoryProfile() { return memoryProfile_; }
    /// The replays kept beside the profile; in memory until the platform sets another.
    TextStore& replayStore() { return *replayStore_; }
    /// Uses `store` (not owned; it must outlive its use) or, with nullptr, the in-memory one.
    void setReplayStore(TextStore* store) { replayStore_ = store ? store : &memoryReplays_; }

    // --- Main loop ---------------------------------------------------------------
    /// Runs one frame of `frameSeconds` real time.
    void tick(double frameSeconds);
    /// Runs exactly one fixed step and one frame of one step's length (tools and tests).
    void stepOnce();
    int maxFixedStepsPerFrame = 8;
    /// Runs `fn` as a hook pass would (a screen load it asks for waits until it returns).
    /// Tools, platforms and tests use it for button handlers and the like.
    void invoke(const Callback<void()>& fn);
    /// True while hooks run.
    bool inPass() const { return passDepth_ > 0; }
    std::int64_t frameCount() const { return frames_; }

    // Used by Component, GameObject and Transform.
    void startDelayed(Component& owner, float seconds, Callback<void()> routine);
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    /// An object was made or destroyed, or its active state or parent changed: answers
    /// kept about the scene (activeInHierarchy, searches by tag) are stale.
    void sceneChanged() { ++sceneEpoch_; }
    std::uint64_t sceneEpoch() const { return sceneEpoch_; }
    /// An object was made active or given another parent: a component waiting for its
    /// object to be active may be created now. (The scene changed too.)
    void objectMayHaveWoken() {
        ++wakes_;
        sceneChanged();
    }

private:
    struct Routine {
        Ref<Component> owner;
        double due;
        Callback<void()> fn;
    };
    struct PointerTarget {
        int id;
        Ref<GameObject> object;
        Ref<Button> button;
    };

    // Objects and cloning (HostObjects.cpp).
    GameObject& newObject(std::string name, GameObject* parent, bool asTemplate);
    GameObject& cloneTree(const GameObject& src, GameObject* parent, CloneMap& map);
    void removeDestroyed();

    // Input routing (HostInput.cpp).
    void routeInput(double frameSeconds);
    void pointerDown(int id, Vec2 pixels);
    /// Ends the press of pointer `id`; a cancelled one releases its button without a tap.
    void pointerUp(int id, Vec2 pixels, bool cancelled);
    /// Presses (or releases) the button that answers an action's key.
    void routeAction(Action action, bool down);
    void sendPointer(GameObject& obj, bool down);

    // Hooks, screen loads and the loop (Host.cpp).
    void createComponent(Component& c);
    bool eligible(const Component& c) const;
    void flushCreates();
    void beginPending();
    /// Drops the components of objects about to be deleted from the hook lists.
    void forgetDoomedComponents();
    /// Drops the components whose class turned out to lack a hook from that hook's list.
    void dropHooklessComponents();
    /// Puts `c` into a list kept in creation order.
    static void joinInOrder(std::vector<Component*>& list, Component& c);
    void fixedPass();
    void framePass();
    void runRoutines();
    void afterPass();
    void applyScreenLoad(const std::string& name);

    static Host* current_;
    Host* previous_ = nullptr;

    std::map<std::string, ScreenBuilder, std::less<>> screens_;
    std::map<std::string, TemplateBuilder, std::less<>> templateBuilders_;
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::map<std::string, PictureBuilder, std::less<>> pictureBuilders_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;

    std::vector<std::unique_ptr<GameObject>> objects_; ///< scene objects and templates, creation order
    std::vector<Component*> order_;                    ///< scene components, creation order (null = gone)
    std::vector<Component*> unbegun_;                  ///< registered, not yet begun, creation order
    std::vector<Component*> fixedHooks_;               ///< begun, may have onFixedStep, creation order
    std::vector<Component*> frameHooks_;               ///< begun, may have onFrame, creation order
    bool hookListsStale_ = false;                      ///< a component left a hook's list during a pass
    std::vector<Ref<AudioSource>> audioSources_;       ///< the audio sources among them
    std::vector<Camera*> cameras_;                     ///< the cameras among them, creation order
    std::vector<Ref<Component>> awaitingCreate_;
    std::vector<Ref<Component>> dormant_; ///< created on inactive objects; onCreate when first active
    std::vector<Routine> routines_;
    struct TagAnswer {
        std::string tag;
        GameObject* object; ///< valid while the epochs hold: a destroyed object changes the scene
        std::uint64_t sceneEpoch, tagChanges;
    };
    mutable std::vector<TagAnswer> tagAnswers_;
    std::vector<PointerTarget> pointerTargets_;
    Ref<Button> actionHolds_[kActionCount]; ///< the button each action's key holds down

    std::string activeScreen_;
    std::string pendingScreen_;
    int screenLoads_ = 0;
    int passDepth_ = 0;
    bool building_ = false;
    bool anyDestroyed_ = false;
    bool applyingLoads_ = false;
    bool tearingDown_ = false;
    int cloneDepth_ = 0;
    std::uint64_t sceneEpoch_ = 1;
    /// Objects made active or moved to another parent so far: only then can a dormant
    /// component's object have become active (making, hiding or destroying objects
    /// wakes none), so dormant_ is tried again only when this has changed.
    std::uint64_t wakes_ = 0;
    std::uint64_t dormantWakes_ = 0; ///< wakes_ when dormant_ was last tried
    /// The objects with `interpolate` set, as of the scene epoch interpolatedEpoch_: a
    /// fixed step snapshots these without walking every object.
    std::vector<GameObject*> interpolated_;
    std::uint64_t interpolatedEpoch_ = 0;
    double accumulator_ = 0.0;
    bool routing_ = false;
    double eventTime_ = 0.0; ///< game clock of the event being routed, s
    std::int64_t frames_ = 0;
    double realSeconds_ = 0.0;      ///< frame lengths summed, s: the profile's save schedule runs on it
    int screenLoadsAtFrameEnd_ = 0; ///< screenLoads_ when the last frame ended

    Time time_;
    Random random_;
    Input input_;
    Log log_;
    Settings settings_;
    AudioMixer audio_;
    Haptics haptics_;
    Screen screen_;
    MemoryProfileStore memoryProfile_;
    ProfileStore* profile_ = &memoryProfile_;
    MemoryTextStore memoryReplays_;
    TextStore* replayStore_ = &memoryReplays_;
};

/// Shortcut for Host::current().
inline Host& current() {
    return Host::current();
}

} // namespace host
