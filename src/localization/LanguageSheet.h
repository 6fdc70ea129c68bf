#pragma once

namespace eng {
class Engine;
}

// A scratch scene for checking the fonts by eye: one interface label per
// language table, top to bottom in table order, each showing that table's
// "TUTOR_TWO_LINES" text in the face a localized rich-text label would use
// for it. Needs no translator or event bus. Objects are named
// "Sheet_<Language>" ("Sheet_English", ...).
void BuildLanguageSheetScene(eng::Engine& engine);
