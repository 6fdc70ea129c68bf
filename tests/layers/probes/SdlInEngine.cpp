// The engine draws, plays and reads nothing through SDL itself.
#include <SDL.h>
