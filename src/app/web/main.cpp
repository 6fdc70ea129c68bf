/*
 * Starts the game; the browser's animation frames run it after main returns.
 */
#include "app/web/WebApp.h"

int main() {
    app::StartWebApp();
    return 0;
}
