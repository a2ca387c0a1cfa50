/*
 * Draws the icons as text and hands them out by id. Each string is one row of pixels, and each
 * character is looked up in the one ink table that all icons share. A `.` has no entry there and
 * so no ink. Rows are 16 characters wide, as kIconSize says, but each drawing stops after its last
 * used row, so the arrays hold 13 to 15 rows.
 */
#include "resources/bitmaps.h"

namespace qalt {
namespace {

// A small letter is the dark shade of its capital.
constexpr platform::Bitmap::Ink kInks[] = {
    {'#', {40, 40, 40}},   {'-', platform::kLightGray}, {'o', platform::kWhite},
    {'R', {226, 56, 48}},  {'r', {140, 20, 16}},        {'G', {64, 176, 72}},
    {'g', {16, 100, 32}},  {'B', {56, 120, 224}},       {'b', {16, 52, 140}},
    {'Y', {255, 200, 32}}, {'s', {176, 216, 255}}};

// clang-format off
constexpr std::string_view kOk[] = {
    "................",
    "................",
    "............gg..",
    "...........gGGg.",
    "..........gGGGg.",
    ".........gGGGg..",
    "..gg....gGGGg...",
    ".gGGg..gGGGg....",
    ".gGGGggGGGg.....",
    "..gGGGGGGg......",
    "...gGGGGg.......",
    "....gGGg........",
    ".....gg.........",
};

// Rows 2 to 13, counted from 0, mirror each other about the equal rows 7 and 8, and each row reads
// the same from both ends. A change to one quarter belongs in all four.
constexpr std::string_view kCancel[] = {
    "................",
    "................",
    "...rr......rr...",
    "..rRRr....rRRr..",
    "..rRRRr..rRRRr..",
    "...rRRRrrRRRr...",
    "....rRRRRRRr....",
    ".....rRRRRr.....",
    ".....rRRRRr.....",
    "....rRRRRRRr....",
    "...rRRRrrRRRr...",
    "..rRRRr..rRRRr..",
    "..rRRr....rRRr..",
    "...rr......rr...",
};

// The frame leaves 12 by 10 pixels for the scene. `s` has no capital among the inks: it is a light
// blue of its own, not a dark shade.
constexpr std::string_view kPicture[] = {
    "................",
    "................",
    ".##############.",
    ".#ssssssssssss#.",
    ".#ssssssssYYss#.",
    ".#sssssssYYYYs#.",
    ".#sssgssssYYss#.",
    ".#ssgGgsssssss#.",
    ".#sgGGGgsssgss#.",
    ".#gGGGGGgsgGgs#.",
    ".#GGGGGGGgGGGg#.",
    ".#GGGGGGGGgGGG#.",
    ".#GGGGGGGGGgGG#.",
    ".##############.",
};

// Rows 2 to 12 mirror each other about row 7.
constexpr std::string_view kSound[] = {
    "................",
    "................",
    ".......#....b...",
    "......##.....b..",
    ".....#-#..b..b..",
    ".####--#...b..b.",
    ".#--#--#...b..b.",
    ".#--#--#...b..b.",
    ".#--#--#...b..b.",
    ".####--#...b..b.",
    ".....#-#..b..b..",
    "......##.....b..",
    ".......#....b...",
};

// The bars are 6, 11 and 8 rows tall and all end on row 12, right above the axis.
constexpr std::string_view kChart[] = {
    "................",
    "................",
    ".#.....RRR......",
    ".#.....RRR......",
    ".#.....RRR......",
    ".#.....RRR.GGG..",
    ".#.....RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".#.BBB.RRR.GGG..",
    ".##############.",
};

// The tip is in row 7, and the rows above and below it match.
constexpr std::string_view kGoto[] = {
    "................",
    "................",
    "........b.......",
    "........bb......",
    "........bBb.....",
    "..bbbbbbbBBb....",
    "..bBBBBBBBBBb...",
    "..bBBBBBBBBBBb..",
    "..bBBBBBBBBBb...",
    "..bbbbbbbBBb....",
    "........bBb.....",
    "........bb......",
    "........b.......",
};

// The globe is 13 pixels across, an odd number that gives it a middle row and column.
constexpr std::string_view kWeb[] = {
    "................",
    ".....bbbbb......",
    "...bbsbsbsbb....",
    "..bssbsssbssb...",
    "..bbbbbbbbbbb...",
    ".bssbsssssbssb..",
    ".bssbsssssbssb..",
    ".bbbbbbbbbbbbb..",
    ".bssbsssssbssb..",
    ".bssbsssssbssb..",
    "..bbbbbbbbbbb...",
    "..bssbsssbssb...",
    "...bbsbsbsbb....",
    ".....bbbbb......",
};

// `o` is a real ink, white, so the paper stays white on a coloured background.
constexpr std::string_view kEmail[] = {
    "................",
    "................",
    "................",
    ".##############.",
    ".##oooooooooo##.",
    ".#o#oooooooo#o#.",
    ".#oo#oooooo#oo#.",
    ".#ooo#oooo#ooo#.",
    ".#ooo##oo##ooo#.",
    ".#oo#oo##oo#oo#.",
    ".#o#oooooooo#o#.",
    ".##oooooooooo##.",
    ".##############.",
};

// The closed box and its open list share the border in row 6.
constexpr std::string_view kComboBox[] = {
    "................",
    ".##############.",
    ".#ooooo#------#.",
    ".#ooooo#-####-#.",
    ".#ooooo#--##--#.",
    ".#ooooo#------#.",
    ".##############.",
    ".#oooooooooooo#.",
    ".#o########ooo#.",
    ".#oooooooooooo#.",
    ".#BBBBBBBBBBBB#.",
    ".#oooooooooooo#.",
    ".#o######ooooo#.",
    ".#oooooooooooo#.",
    ".##############.",
};
// clang-format on

}  // namespace

// The switch has no default, so a compiler can warn when a new id lacks a case.
platform::Bitmap LoadBitmap(BitmapId id) {
  switch (id) {
    case BitmapId::Ok: return {kOk, kInks};
    case BitmapId::Cancel: return {kCancel, kInks};
    case BitmapId::Picture: return {kPicture, kInks};
    case BitmapId::Sound: return {kSound, kInks};
    case BitmapId::Chart: return {kChart, kInks};
    case BitmapId::Goto: return {kGoto, kInks};
    case BitmapId::Web: return {kWeb, kInks};
    case BitmapId::Email: return {kEmail, kInks};
    case BitmapId::ComboBox: return {kComboBox, kInks};
  }
  // Reached only by a value cast to BitmapId that is none of its names.
  return {};
}

}  // namespace qalt
