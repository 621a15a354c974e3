// The page's side of the game: the game directory as the working folder, the user folder kept in
// the browser's IndexedDB, and what the page shows when the run ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
    FS.mkdirTree("/game");
    FS.chdir("/game");
    // Saved games, score tables, the profile and the settings: read from IndexedDB before the game
    // starts; every fsync of the game's writes stores the folder back (Asyncify waits for it).
    const home = "/home/web_user";
    FS.mount(IDBFS, {}, home);
    addRunDependency("user-folder");
    FS.syncfs(true, error => {
        if (error) console.warn("the saved files could not be read from the browser's storage", error);
        // The game writes below its own folder: those folders point into the user folder.
        for (const name of ["SAVE", "BIN"]) {
            FS.mkdirTree(home + "/dravenmark/" + name);
            FS.symlink(home + "/dravenmark/" + name, "/game/" + name);
        }
        removeRunDependency("user-folder");
    });
});

// The window's close button of the desktop: leaving the page during a mission asks first.
window.addEventListener("beforeunload", event => {
    if (Module.calledRun && Module._dm_would_lose_work()) {
        event.preventDefault();
        event.returnValue = "";
    }
});

Module.onExit = () => {
    Module.setStatus && Module.setStatus("The game has ended. Reload the page to play again.");
};
