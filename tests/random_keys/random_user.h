// A user who looks at the top window and presses keys at random, with enough sense to get deep.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/automation.h"
#include "random_keys/random_texts.h"

namespace qalt {

class RandomUser {
 public:
  using Window = platform::automation::WindowDescription;
  using Control = platform::automation::ControlDescription;
  // Whether the user keeps away from that item of the window's menus.
  using Taboo = std::function<bool(const Window& window, platform::Id item)>;

  RandomUser(unsigned seed, Taboo taboo) : dice_(seed), taboo_(std::move(taboo)) {}

  // A line of the driver's script: mostly "key" or "type", and at times a short cut.
  std::string NextLine(const Window& top);

 private:
  struct Move {
    int weight;
    std::string (RandomUser::*line)();
  };

  // Each gives a line for the window at hand, or nothing when it has none.
  std::string AnyKey();
  std::string Navigate();
  std::string ExtendSelection();
  std::string Enter();
  std::string Escape();
  std::string LeftSoftKey();
  std::string RightSoftKey();
  std::string StartEntry();
  std::string TypeEntry();
  std::string HiddenCommand();
  std::string Jump();
  std::string RunTask();
  std::string MoveFocus();
  std::string TurnPage();
  std::string WorkControl();
  std::string AnswerBox();
  std::string WalkMenu();

  std::string PressSoftKey(const char* name, const platform::MenuItem& key);
  std::string TextFor(const Control& field);
  // Adds the path to each item that the user would choose, as often as it is worth choosing.
  void CollectPaths(const platform::MenuItem& menu, std::deque<int>& path,
                    std::vector<std::deque<int>>& paths) const;
  bool MayChoose(const platform::MenuItem& item) const;

  Dice dice_;
  RandomTexts texts_{dice_};
  Taboo taboo_;
  const Window* top_ = nullptr;
  std::deque<int> menu_path_;  // What is still to be chosen, one index for each level.
  std::string follow_up_;      // The next line, unless a menu or a box comes between.
};

}  // namespace qalt
