package org.pawruins.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

// SDL's activity runs the game's SDL_main from libmain.so; this one names the libraries, keeps
// the screen on while the game is in front and tells the game where the display's cutout is.
public class PawRuinsActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P && !mBrokenLibraries) {
            // The game draws under the notch and keeps its widgets clear of it itself.
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
            getWindow().getDecorView().setOnApplyWindowInsetsListener((View v, WindowInsets insets) -> {
                DisplayCutout cutout = insets.getDisplayCutout();
                if (cutout == null) {
                    nativeSafeArea(0, 0, 0, 0);
                } else {
                    nativeSafeArea(cutout.getSafeInsetLeft(), cutout.getSafeInsetRight(),
                                   cutout.getSafeInsetTop(), cutout.getSafeInsetBottom());
                }
                return v.onApplyWindowInsets(insets);
            });
        }
    }

    // In libmain.so: the display cutout's safe insets in pixels, whenever they change.
    private static native void nativeSafeArea(int left, int right, int top, int bottom);
}
