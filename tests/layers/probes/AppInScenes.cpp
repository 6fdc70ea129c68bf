// The app context is the composition root: it knows the scenes, they do not know it.
#include "app/AppContext.h"
