// Scene-file errors name the file, the JSON pointer and what was expected.
#include <gtest/gtest.h>

#include "platform/core/SceneLoader.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

// Each scene is named after its fault, and the first error has to say where that fault is.
TEST(SceneFile, ErrorsCarryFileAndPointer) {
  struct Case {
    const char* scene;
    const char* expected;  // a part of the first error line
  };
  const Case cases[] = {
      {"BadPath", "data/scenes/BadPath.json: /objects/1/components/0/fields/target: no object at path \"/Canvas/HUDD\""},
      {"BadType", "data/scenes/BadType.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\""},
      {"BadField", "data/scenes/BadField.json: /objects/0/components/0/fields/lable: unknown field of Recorder; known: label"},
      {"BadValue", "data/scenes/BadValue.json: /objects/1/components/0/fields/label: expected a text, found number 12"},
      {"BadSyntax", "data/scenes/BadSyntax.json: parse error at line 1, column 31: syntax error while parsing object key"},
      // A member name with "/" or "~" is escaped in the pointer, so the pointer finds it.
      {"BadObjectKey", "data/scenes/BadObjectKey.json: /objects/0/pos~1ition: unknown object setting; known: name, tag,"},
      {"BadComponentKey", "data/scenes/BadComponentKey.json: /objects/0/components/0/enable: unknown component setting; known: type, enabled, fields"},
      {"BadSceneKey", "data/scenes/BadSceneKey.json: /object: unknown scene setting; known: objects"},
      {"BadComponentRef", "data/scenes/BadComponentRef.json: /objects/1/components/0/fields/other: object \"/A\" has no fitting component of type Recorder"},
  };
  // One engine and loader serve all the cases, so a failed build must leave nothing behind that
  // changes the next; the output lists are new each time.
  TestEngine t(testing_support::testDataDir() + "/broken");
  engine::SceneLoader loader(t.engine);
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<engine::SceneObject>> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.buildScene(c.scene, out, errors)) << c.scene;
    ASSERT_FALSE(errors.empty()) << c.scene;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << c.scene << " gave: " << errors.front();
    // A failed build hands back no objects, not even the valid ones from the same file, so a
    // caller cannot end up with half a scene.
    EXPECT_TRUE(out.empty());
  }
}

// The scene has to be built in full before the running one is touched; tearing down first would
// leave nothing to return to on an error.
TEST(SceneFile, ABrokenSceneIsNotLoadedAndTheCurrentOneStays) {
  TestEngine t(testing_support::testDataDir() + "/broken");
  std::string err;
  ASSERT_TRUE(t.engine.loadBuildOrder(err)) << err;
  auto* keep = t.engine.createObject("Current");
  EXPECT_FALSE(t.engine.loadSceneNow("BadPath", err));
  EXPECT_NE(err.find("no object at path"), std::string::npos);
  // Destroyed objects go at the end of a frame, so without this frame an object wrongly marked for
  // removal would still be found below.
  t.frames(1);
  EXPECT_EQ(t.engine.findObject("/Current"), keep);
}
