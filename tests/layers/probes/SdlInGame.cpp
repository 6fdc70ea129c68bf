// Game code never includes SDL.
#include <SDL.h>
