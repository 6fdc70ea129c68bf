#pragma once

// What the game keeps outside the save record but takes from it: the sound
// state of the audio controller and the translator's language. Whoever
// replaces the record (the main menu's load, the erase of all progress) calls
// Apply, so that both follow the record the game now uses. The round follows
// by itself: the level reads the record when it starts.
class RecordFollowers {
public:
    static void Apply();
};
