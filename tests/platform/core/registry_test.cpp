#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/reflect.h"
#include "support/test_world.h"

namespace ls::test {
namespace {

class Unlisted : public Behaviour {
    LS_COMPONENT(Unlisted)
public:
    int count = 0;
    static void reflect(Reflector<Unlisted>& r) { r.field("count", &Unlisted::count); }
};
LS_COMPONENT_TYPE(Unlisted)

// A type that exists is known to scenes only once a list registers it;
// code reaches it by type either way.
TEST(ComponentRegistry, ScenesNameOnlyRegisteredTypes) {
    TestWorld w;
    const std::string scene = R"({"name": "A", "components": [{"type": "Unlisted", "count": 3}]})";
    EXPECT_NE(w.loadError(scene).find("unknown component 'Unlisted'"), std::string::npos);
    EXPECT_NE(w.create("B")->addComponent<Unlisted>(), nullptr);
    EXPECT_EQ(TypeRegistry::find("Unlisted"), nullptr);

    registerComponent<Unlisted>();
    registerComponent<Unlisted>(); // twice is once
    EXPECT_EQ(TypeRegistry::find("Unlisted"), &Unlisted::staticType());
    GameObject* a = w.fromJson(scene);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getComponent<Unlisted>()->count, 3);
}

} // namespace
} // namespace ls::test
