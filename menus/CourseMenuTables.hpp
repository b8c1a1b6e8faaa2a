#pragma once

#include "core/PlayModes.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/data/Value.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

// Names, counts and places of the course menus, apart from any screen code.
namespace CourseMenuTables {

// Which course menu a play mode opens.
using MenuKind = PlayModes::Menu;
MenuKind menuOfMode(int playMode);

// Display language of the pictures, from GameManager::GetLangType().
enum class Lang { Ja, En, Fr, Es };
Lang langOf(int langType);
const char* langInfix(Lang lang); // "", "_en", "_fr", "_es"
const char* langCode(Lang lang);  // "ja", "en", "fr", "es"
int langDigit(Lang lang);         // 1 .. 4, the four-digit variants

// Mode title ("" for a mode without one) and the "choose a course" caption.
std::string titlePicture(int playMode, Lang lang);
std::string captionPicture(Lang lang);

// The round-time toggle's first state; a stored value outside its four states shows 120 s.
int roundTimeToggleIndex(int roundTimeType);
std::string roundTimePicture(int state); // state 0 .. 3

// Stars: the picture by round length, which of the three are dimmed, the clear frame.
std::string starPicture(int roundTimeSeconds);
std::array<bool, 3> dimmedStars(int stars);
std::string clearFramePicture(int stars); // "" for no star

// Sheets and course pictures.
std::string sparringSheet(Lang lang);
std::string sparringCourseFrame(int course, Lang lang);
std::string sparringListPicture(int course);
std::string streetSheet(Lang lang);
std::string streetCourseFrame(int course, Lang lang);
// Challenge family: "" for a mode outside the family.
std::string challengeSheet(int playMode, bool hard, Lang lang);
std::string challengeCourseFrame(int playMode, int course, bool hard, Lang lang);
std::string challengeListPicture(int playMode);
std::string trainingCoursePicture(int course);
std::string trainingExplainPicture(int pageNumber, Lang lang);
std::string slideShowButtonPicture(Lang lang);

// Pages.
int sparringPageCount(Lang lang);
int streetPageCount(int courseCount);
int challengePageCount(int courseCount);
// Courses of a page of `perPage` slots (page index from 0), up to `courseCount`.
std::vector<int> slotCourses(int pageIndex, int perPage, int courseCount);

// Background tiles (columns, rows); none for a tile without size.
struct TileGrid {
    int columns = 0;
    int rows = 0;
};
TileGrid tileGrid(float winW, float winH, float tileW, float tileH);

// Band kept free for the banner.
float bannerHeight(float winW, bool iPad, bool adsOff);

// Centres of course buttons (slot from 1; training by column and row from 1).
eng::Vec2 sparringCoursePos(int slot, float winW, float winH, float bw, float bh);
eng::Vec2 streetCoursePos(int slot, float winW, float winH, float bw, float bh);
eng::Vec2 challengeCoursePos(int slot, float winW, float winH, float bw, float bh);
eng::Vec2 trainingCoursePos(int column, int row, int columns, int rows, float winW, float winH, float bw, float bh);

// Centre of a play-count label (lw, lh its unscaled size) in its button's space.
eng::Vec2 playCountPos(MenuKind kind, float bw, float bh, float lw, float lh);

// The training course list read from its data file, by course number.
struct TrainingCourse {
    int page = 0;
    int x = 0;
    int y = 0;
};
struct TrainingCourseList {
    std::map<int, TrainingCourse> courses;
    int pageCount = 0;
    // Courses of a page number (from 1) in ascending number.
    std::vector<int> coursesOnPage(int pageNumber) const;
};
// Elements lacking "No" or "Page" are skipped with a message naming file, element and key.
TrainingCourseList readTrainingCourses(const eng::ValueVector& rows, const std::string& file,
                                       std::vector<std::string>& errors);

} // namespace CourseMenuTables
