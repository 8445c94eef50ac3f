// Template files that would make a load endless, enormous or deeper than the stack: each is refused
// with one line and keeps nothing, or loads with bounded work.
#include "tests/data/DataFixture.h"

using namespace platform;

namespace {

std::string Name(const char* stem, int i) { return std::string(stem) + std::to_string(i) + ".json"; }

// An object nested depth deep ({"name": "N", "children": [ ... ]}), the innermost being innermost.
std::string Nest(int depth, const std::string& innermost) {
    std::string text;
    for (int i = 0; i < depth - 1; ++i) text += R"({ "name": "N", "children": [ )";
    text += innermost;
    for (int i = 0; i < depth - 1; ++i) text += " ] }";
    return text;
}

class BoundedLoadTest : public DataFixture {
protected:
    void Write(const std::string& name, const std::string& text) { WriteFile(dir.path() / "templates" / name, text); }
    const DataTemplate* Load(const std::string& name, std::string& error) {
        return library.LoadTemplate("templates/" + name, error);
    }
    TempDir dir;
    AssetLibrary library{dir.path()};
};

TEST_F(BoundedLoadTest, TemplatesEachIncludingTheNextTwiceStopAtTheObjectLimit) {
    // 2^30 objects if read through; refused once the trees read so far pass the limit.
    const int files = 30;
    for (int i = 0; i < files; ++i) {
        const std::string next = R"({ "template": "@templates/)" + Name("fan", i + 1) + R"(" })";
        Write(Name("fan", i), i + 1 == files ? R"({ "name": "Leaf" })"
                                             : R"({ "name": "F", "children": [ )" + next + ", " + next + " ] }");
    }
    std::string error;
    EXPECT_EQ(Load(Name("fan", 0), error), nullptr);
    EXPECT_NE(error.find(": the load makes more than 200000 objects and components; refused (--max-objects)"),
              std::string::npos)
        << error;
    EXPECT_EQ(library.templateCount(), 0u);

    // Within the limit the same files load: the last ten make 1023 objects.
    ASSERT_TRUE(Load(Name("fan", 20), error)) << error;
    EXPECT_EQ(library.LoadTemplate("templates/" + Name("fan", 20), error)->tree().nodes().size(), 1023u);
}

TEST_F(BoundedLoadTest, TheObjectLimitIsASetting) {
    Write("wide.json", R"({ "name": "W", "components": [ { "type": "Marker" } ], "children": [ {}, {}, {}, {} ] })");
    CreationLimits limits;
    limits.maxObjects = 5;
    library.setCreationLimits(limits);
    std::string error;
    EXPECT_EQ(Load("wide.json", error), nullptr);
    EXPECT_EQ(
        error,
        "templates/wide.json: /children/3: the load makes more than 5 objects and components; refused (--max-objects)");
    limits.maxObjects = 6;
    library.setCreationLimits(limits);
    EXPECT_TRUE(Load("wide.json", error)) << error;
}

TEST_F(BoundedLoadTest, TemplatesWhoseRootIncludesTheNextStopAtTheDepthLimit) {
    // Each file is only an instance of the next: no object nesting grows, only the include chain.
    for (int i = 0; i < 1000; ++i)
        Write(Name("chain", i), R"({ "template": "@templates/)" + Name("chain", i + 1) + R"(" })");
    Write(Name("chain", 1000), R"({ "name": "End" })");
    std::string error;
    EXPECT_EQ(Load(Name("chain", 0), error), nullptr);
    EXPECT_EQ(error, "templates/chain31.json: /template: templates included one inside the other more than 32 deep");
    EXPECT_EQ(library.templateCount(), 0u);
}

TEST_F(BoundedLoadTest, NestingCountsThroughIncludedTemplates) {
    // 40 files each 250 objects deep, the innermost including the next: 10,000 levels if allowed.
    for (int i = 0; i < 40; ++i)
        Write(Name("deep", i),
              Nest(250, i + 1 == 40 ? R"({ "name": "End" })"
                                    : R"({ "template": "@templates/)" + Name("deep", i + 1) + R"(" })"));
    std::string error;
    EXPECT_EQ(Load(Name("deep", 0), error), nullptr);
    EXPECT_EQ(error.rfind("templates/deep1.json: /children/0/", 0), 0u) << error;
    EXPECT_NE(error.find(": objects nested more than 256 deep counting the 249 levels that include this template"),
              std::string::npos)
        << error;

    // A template read on its own first is measured where it is included.
    ASSERT_TRUE(Load(Name("deep", 39), error)) << error;
    Write("holder.json", Nest(10, R"({ "template": "@templates/)" + Name("deep", 39) + R"(" })"));
    EXPECT_EQ(Load("holder.json", error), nullptr);
    EXPECT_NE(error.find(": template \"templates/deep39.json\" has objects 250 levels deep; here they would be nested "
                         "more than 256 deep"),
              std::string::npos)
        << error;
}

TEST_F(BoundedLoadTest, AChainOfTemplateFieldsIsReadOneAfterTheOther) {
    // Each file is 200 objects deep and its innermost object points at the next file: read one inside
    // the other this is 60,000 levels of reading.
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        const std::string spawn = i + 1 == files ? "null" : R"("@templates/)" + Name("ref", i + 1) + R"(")";
        Write(Name("ref", i),
              Nest(200, R"({ "name": "Tip", "components": [ { "type": "Test.Rig", "spawn": )" + spawn + " } ] }"));
    }
    std::string error;
    const DataTemplate* first = Load(Name("ref", 0), error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(library.templateCount(), std::size_t(files));
    // Every one of them is complete, down to the last, and each points at the next.
    const DataTemplate* last = Load(Name("ref", files - 1), error);
    ASSERT_TRUE(last) << error;
    EXPECT_TRUE(last->ready());
    EXPECT_EQ(last->tree().nodes().size(), 200u);
    const auto& tip = static_cast<const datatest::Rig&>(*first->tree().nodes().back().components[0].prototype);
    EXPECT_EQ(tip.spawn, Load(Name("ref", 1), error));
}

TEST_F(BoundedLoadTest, AFieldPointingAtAnUnreadTemplateThatIsThenIncludedGetsItWhole) {
    // The field comes first, so the template is still unread when the instance needs its objects.
    Write("part.json", R"({ "name": "Part", "children": [ { "name": "Bolt" } ] })");
    Write("user.json", R"({ "name": "U", "components": [ { "type": "Test.Rig", "spawn": "@templates/part.json" } ],
                         "children": [ { "template": "@templates/part.json" } ] })");
    std::string error;
    const DataTemplate* user = Load("user.json", error);
    ASSERT_TRUE(user) << error;
    EXPECT_EQ(user->tree().nodes().size(), 3u);
}

}  // namespace
