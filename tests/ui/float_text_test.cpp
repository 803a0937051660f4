/*
 * Makes floating combat numbers and checks which pictures form each row, how the rows rise and
 * when they go. A row is a child node of the single FloatText, and its pictures are that node's
 * children in reading order. The fixture turns the sprites back into short names, so that a whole
 * row can be compared as a list of words. It takes the instance through GetInstance before each
 * test body runs.
 */
#include "ui/combat/float_text.h"

#include "engine/assets/resources.h"
#include "engine/draw/image.h"
#include "ui/on_canvas.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Floating : OnCanvas {
  // The rows that float now, each as the names of its pictures.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (const auto row : numbers->GetNode()->Children()) {
      if (!row->IsActive()) continue;
      auto& pictures = rows.emplace_back();
      for (const auto picture : row->Children())
        pictures.push_back(NameOf(picture->GetComponent<Image>()->GetSprite()));
    }
    return rows;
  }

  // Loads each known picture again and compares, so it depends on repeated loads giving equal
  // references. A digit is named by the first letter of its kind, as in c5 for a critical 5, and a
  // sprite that matches nothing gives "?".
  std::string NameOf(const Ref<Sprite>& sprite) const {
    for (const auto& [name, kind] : std::initializer_list<std::pair<std::string, std::string>>{
             {"-", "minus"}, {"+", "plus"}, {"miss", "miss"}, {"mabi", "mabi"}}) {
      if (sprite == Resources().Load<Sprite>("number/" + kind)) return name;
    }
    for (const char* kind : {"damage", "critical", "heal"}) {
      for (int digit = 0; digit < 10; ++digit) {
        if (sprite == Resources().Load<Sprite>(fmt::format("number/{}/{}", kind, digit))) {
          return fmt::format("{}{}", kind[0], digit);
        }
      }
    }
    return "?";
  }

  Handle<FloatText> numbers = FloatText::GetInstance();
};

}  // namespace

TEST_F(Floating, EachKindBuildsItsRowFromPictures) {
  EXPECT_EQ(FloatText::GetInstance(), numbers);
  numbers->NewDmgFloat(0, false, {100, 100, 0});
  numbers->NewDmgFloat(1205, true, {200, 200, 0});
  numbers->NewDmgFloat(-37, false, {300, 300, 0});
  numbers->NewCureFloat(-5, {400, 400, 0});
  numbers->SetStateText(1, {500, 500, 0});
  numbers->SetStateText(2, {600, 600, 0});
  // Damage of 0 becomes a miss. The sign of the input is dropped, so -37 shows as minus 3 7 and a
  // cure of -5 as plus 5. State 2 makes a row without pictures.
  EXPECT_THAT(Rows(),
              ElementsAre(ElementsAre("miss"), ElementsAre("-", "c1", "c2", "c0", "c5"), ElementsAre("-", "d3", "d7"),
                          ElementsAre("+", "h5"), ElementsAre("mabi"), IsEmpty()));
  Picture("combat-numbers");
}

TEST_F(Floating, RowsRiseAHundredUnitsAndGoWhenTheyArrive) {
  numbers->NewCureFloat(12, {360, 640, 0});
  numbers->SetStateText(2, {360, 300, 0});
  const auto rows = numbers->GetNode()->Children();
  // New rows are added at the end, so the last two children are the ones made here.
  const Handle<Node> heal = rows[rows.size() - 2];
  const Handle<Node> state = rows.back();
  EXPECT_EQ(heal->WorldPosition().y, 640);
  StepSeconds(0.75f);
  // Halfway up after 0.75 seconds, so this row rises evenly over 1.5 seconds and is gone at 1.55,
  // while the state row lives on.
  EXPECT_NEAR(heal->WorldPosition().y, 690, 1);
  StepSeconds(0.8f);
  EXPECT_FALSE(heal);
  EXPECT_TRUE(state);
  // Easing out, it is nearly there.
  EXPECT_GT(state->WorldPosition().y, 390);
  EXPECT_LT(state->WorldPosition().y, 400);
  StepSeconds(0.5f);
  EXPECT_FALSE(state);
}

TEST_F(Floating, ARowThatCannotBeBuiltLeavesNothingBehind) {
  const size_t before = numbers->GetNode()->Children().size();
  // Leaves pictures for 0 to 4 only. In 1279 the 1 and the 2 are found and the 7 throws, so a
  // half-built row has to be taken away again.
  numbers->descImg.resize(5);
  EXPECT_THROW(numbers->NewDmgFloat(1279, false, {100, 100, 0}), std::out_of_range);
  EXPECT_EQ(numbers->GetNode()->Children().size(), before);
  // Uses only digits that are left, to show that the failure did not spoil later rows.
  numbers->NewDmgFloat(1234, false, {100, 100, 0});
  EXPECT_THAT(Rows(), ElementsAre(ElementsAre("-", "d1", "d2", "d3", "d4")));
}

TEST_F(Floating, OnlyDigitsHaveAnIndex) {
  EXPECT_EQ(FloatText::GetIndex('0'), 0);
  EXPECT_EQ(FloatText::GetIndex('9'), 9);
  EXPECT_EQ(FloatText::GetIndex('-'), -1);
  EXPECT_EQ(FloatText::GetIndex('a'), -1);
}

TEST_F(Floating, OneMadeInsideAScreenStandsAloneSoOnlyItOutlivesTheScene) {
  const Handle<Node> made = Spawn(R"(<node use="prefab_p/floatText"/>)", canvas);
  // Spawned under the canvas, it still ends up without a parent, and it takes over as the instance
  // from the one the fixture already held.
  EXPECT_FALSE(made->Parent());
  EXPECT_EQ(FloatText::GetInstance(), made->GetComponent<FloatText>());
}
