// The browser's side of the platform layer: fullscreen (application.cpp) and the shell (shell_web.cpp).
mergeInto(LibraryManager.library, {
    // Alt+Enter and F11: the page in and out of fullscreen; 1 when it asked to go fullscreen.
    dm_toggle_page_fullscreen: function() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return 0;
        }
        const page = document.documentElement;
        // Browsers grant it only in answer to the player's click or key.
        const granted = !navigator.userActivation || navigator.userActivation.isActive;
        if (!page.requestFullscreen || !granted) return 0;
        page.requestFullscreen().catch(() => {});
        return 1;
    },

    // A new tab; 0 when the browser's pop-up blocker refused it.
    dm_open_tab: function(url) {
        const tab = window.open(UTF8ToString(url), "_blank");
        if (!tab) return 0;
        tab.opener = null;
        return 1;
    },

    // The mail client through a mailto: link, without leaving the page. Lines end in CR LF there.
    dm_follow_mail_link: function(to, subject, body) {
        const encode = text => encodeURIComponent(text.replace(/\r?\n/g, "\r\n"));
        const link = document.createElement("a");
        link.href = "mailto:" + encodeURIComponent(UTF8ToString(to)).replace(/%40/g, "@") +
            "?subject=" + encode(UTF8ToString(subject)) + "&body=" + encode(UTF8ToString(body));
        document.body.appendChild(link);
        link.click();
        link.remove();
    },

    // Bytes offered as a file to download under this name.
    dm_offer_download: function(name, bytes, size) {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/octet-stream"});
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
});
