// Cloning keeps a copy's references inside the copy: every component of every screen,
// cloned together with everything it points at, leaves no reference on the original.
// A component that holds references but does not repoint them in remapRefs fails here
// (it is right today only because the game never clones it).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/Game.h"
#include "host/Host.h"
#include "host/Ui.h"

namespace {

// Every object and component of `o`'s hierarchy with the number of references to it.
void countReferences(const host::GameObject& o, std::map<const host::Object*, std::string>& names,
                     std::map<const host::Object*, int>& refs) {
    names[&o] = o.name;
    refs[&o] = o.anchor()->refs;
    for (const auto& c : o.components()) {
        const host::Component& component = *c;
        names[c.get()] = o.name + " (" + typeid(component).name() + ")";
        refs[c.get()] = c->anchor()->refs;
    }
    for (const host::Transform* k : o.transform().children()) countReferences(k->gameObject(), names, refs);
}

TEST(ScreenClone, EveryScreensComponentsRepointTheirReferencesIntoTheCopy) {
    for (const char* screen : {"Map", "Garage", "CarDealer", "Upgrades", "Customization", "Tuning",
                               "Settings", "CasualRace", "StoryRace", "RaceResults", "Showcase"}) {
        host::Host h;
        registerGame(h);
        h.profile().writeInt("carNumber", 3); // a car in the showrooms and on the strip
        h.loadScreen(screen);
        for (int i = 0; i < 3; ++i) h.stepOnce(); // past every set-up hook
        ASSERT_EQ(h.activeScreen(), screen);

        // The whole screen under one inactive root: one clone copies every object and
        // everything they point at, and runs no hooks.
        host::GameObject& all = h.createObject("Everything");
        for (host::GameObject* o : h.sceneObjects())
            if (o != &all && o->transform().parent() == nullptr) o->transform().setParent(&all.transform());
        all.setActive(false);
        // A button's handlers are closures bound to their components (host::bind); they
        // are not references a component can repoint, so they stay out of this count.
        for (host::Button* b : h.componentsOf<host::Button>()) {
            b->onPress.clear();
            b->onRelease.clear();
            b->onClick.clear();
        }

        std::map<const host::Object*, std::string> names;
        std::map<const host::Object*, int> before;
        countReferences(all, names, before);
        h.instantiate(all, nullptr);
        for (const auto& [object, refs] : before)
            EXPECT_EQ(object->anchor()->refs, refs)
                << screen << ": the copy still points at the original " << names[object];
    }
}

} // namespace
