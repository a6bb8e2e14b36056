// Library functions the page's game uses in place of emscripten's own.
mergeInto(LibraryManager.library, {
  // At 3x a phone would draw 3600x2400 pixels and fall far below 60 fps: the
  // game draws at no more than twice the page's pixels.
  emscripten_get_device_pixel_ratio: function () {
    var r = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(r, 2.0);
  },
});
