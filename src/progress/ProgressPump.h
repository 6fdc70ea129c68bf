#pragma once

// The per-frame pump of the progress code, called by the app once per frame
// on the main thread: hands the game services' and the adverts' answers to
// their callbacks and logs how the save file writes went.
void PollProgress();
