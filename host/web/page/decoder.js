// A picture decoder, run as a worker of the page (loader.js): the browser
// decodes the PNG or WebP bytes it is sent, a 2D canvas hands the straight
// RGBA pixels out, and they go back to the page without a copy.
'use strict';
self.onmessage = async (e) => {
  const id = e.data.id;
  try {
    const b = e.data.bytes;
    const webp = b[0] === 0x52 && b[1] === 0x49 && b[8] === 0x57 && b[9] === 0x45;   // RIFF....WEBP
    const bmp = await createImageBitmap(new Blob([b], {type: webp ? 'image/webp' : 'image/png'}),
                                        {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext('2d', {willReadFrequently: true});
    g.drawImage(bmp, 0, 0);
    bmp.close();
    const d = g.getImageData(0, 0, c.width, c.height).data;
    self.postMessage({id: id, w: c.width, h: c.height, data: d.buffer}, [d.buffer]);
  } catch (err) {
    self.postMessage({id: id, error: String(err)});
  }
};
