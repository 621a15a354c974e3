// The page's side of the game: the game directory as the working folder, the user folder kept in
// the browser's IndexedDB, and what the page shows when the run ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
    FS.mkdirTree("/game");
    FS.chdir("/game");
    ENV.DRAVENMARK_DATA_DIR = "/game";
    // The user's folders (saved games, score tables, the profile, settings.ini and the log, after
    // the base directories below the home folder) live in IndexedDB: read before the game starts;
    // every fsync of the game's writes stores them back (Asyncify waits for it).
    FS.mount(IDBFS, {}, ENV.HOME || "/home/web_user");
    addRunDependency("user-folder");
    FS.syncfs(true, error => {
        if (error) console.warn("the saved files could not be read from the browser's storage", error);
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
