package org.pawruins.game;

import android.os.Bundle;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's SDL_main from libmain.so; this one only names the libraries and
// keeps the screen on while the game is in front.
public class PawRuinsActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
    }
}
