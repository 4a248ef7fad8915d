// The page's side of the browser backend: text through a canvas, the frame onto the game's canvas,
// pointer, touch and key events in, sound out through WebAudio, saves in IndexedDB. Runs before the
// program starts (emscripten --pre-js); `Module` is the program's module object. The program that
// draws on several threads also loads this file in its helper threads (web workers, no window),
// where none of it applies.
if (typeof window != "undefined") {
// The program's memory may have grown since its views were made (on another thread, in the
// program that has several): views made anew of the memory as it is now.
function freshViews() {
  if (HEAPU8.buffer !== wasmMemory.buffer) updateGlobalBufferAndViews(wasmMemory.buffer);
}

// ---- Text ----
Module.textFont = function (pixelSize, bold, italic) {
  if (!Module.textCanvas) {
    Module.textCanvas = document.createElement("canvas");
    Module.textContext = Module.textCanvas.getContext("2d", {willReadFrequently: true});
  }
  Module.textContext.font =
      (italic ? "italic " : "") + (bold ? "bold " : "") + pixelSize + 'px "DejaVu Sans", Verdana, sans-serif';
  return Module.textContext;
};
Module.measureLine = function (text, pixelSize, bold, italic) {
  return Module.textFont(pixelSize, bold, italic).measureText(text).width;
};
Module.lineBox = function (pixelSize) {
  const m = Module.textFont(pixelSize, 0, 0).measureText("Hg");
  return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
};
Module.drawLines = function (text, pixelSize, bold, italic, wrap, align, sizeOut) {
  let ctx = Module.textFont(pixelSize, bold, italic);
  let lines = [text];
  if (wrap > 0) {  // greedy wrapping at spaces
    lines = [];
    let line = "";
    for (const word of text.split(" ")) {
      const tried = line ? line + " " + word : word;
      if (line && ctx.measureText(tried).width > wrap) {
        lines.push(line);
        line = word;
      } else {
        line = tried;
      }
    }
    lines.push(line);
  }
  const probe = ctx.measureText("Hg");
  const ascent = Math.ceil(probe.fontBoundingBoxAscent);
  const lineBox = ascent + Math.ceil(probe.fontBoundingBoxDescent);
  let width = 0;
  for (const l of lines) width = Math.max(width, Math.ceil(ctx.measureText(l).width));
  const height = lineBox * lines.length;
  if (width <= 0 || height <= 0) return 0;
  const canvas = Module.textCanvas;
  if (canvas.width < width || canvas.height < height) {
    canvas.width = Math.max(canvas.width, width);
    canvas.height = Math.max(canvas.height, height);
    ctx = Module.textFont(pixelSize, bold, italic);  // a resize resets the context
  }
  ctx.clearRect(0, 0, width, height);
  ctx.fillStyle = "#fff";
  ctx.textBaseline = "alphabetic";
  lines.forEach((l, i) => {
    const w = ctx.measureText(l).width;
    const x = align == 0 ? 0 : align == 2 ? width - w : (width - w) / 2;
    ctx.fillText(l, x, i * lineBox + ascent);
  });
  const pixels = ctx.getImageData(0, 0, width, height).data;
  const out = _malloc(width * height);
  freshViews();
  for (let i = 0, n = width * height; i < n; ++i) HEAPU8[out + i] = pixels[4 * i + 3];
  HEAP32[sizeOut >> 2] = width;
  HEAP32[(sizeOut >> 2) + 1] = height;
  return out;
};

// ---- What the page shows and keeps for whoever watches (window.flumbits) ----
window.flumbits = {log: [], firstFrameMs: null, status: null, shots: {}, errors: []};
const query = new URLSearchParams(location.search);
// A watcher (the browser test) gets every line and screenshot sent to this path of the page's server.
const reportPath = query.get("report");
function report(kind, body) {
  if (!reportPath) return;
  fetch(reportPath + "?kind=" + kind, {method: "POST", body: body}).catch(() => {});
}
function logLine(line) {
  window.flumbits.log.push(line);
  report("log", line);
  if (line.startsWith("error:")) console.error(line);
  else console.log(line);
}
Module.print = logLine;
Module.printErr = logLine;  // the game's log: "info: ...", "warning: ...", "error: ..."
window.addEventListener("error", (e) => {
  window.flumbits.errors.push(String(e.message));
  report("error", String(e.message));
});

// The address's query as the program's command line: "?autoplay&seconds=60" is
// "--autoplay --seconds 60" (a key without a value is an option without one). "report" is the page's.
Module.arguments = [];
for (const [key, value] of query) {
  if (key == "report" || key == "threads") continue;
  Module.arguments.push("--" + key);
  if (value !== "") Module.arguments.push(value);
}
Module.onBadAddress = (text) => {
  const p = document.getElementById("problem");
  if (p) p.textContent = text;
};
Module.onFirstFrame = (ms) => {
  window.flumbits.firstFrameMs = ms;
  report("first-frame", String(ms));
};
Module.onEnd = (status) => {
  window.flumbits.status = status;
  // The saves reach IndexedDB before the watcher is told the run is over.
  Module.persist(() => report("end", String(status)));
};
Module.onShot = (time) => {
  const png = Module.canvas.toDataURL("image/png");
  window.flumbits.shots[time] = png;
  report("shot", time + "\n" + png);
};

// ---- The frame on the canvas ----
Module.canvas = document.getElementById("game");
Module.context = Module.canvas.getContext("2d", {alpha: false});
Module.sizeCanvas = (w, h) => {
  Module.canvas.width = w;
  Module.canvas.height = h;
  Module.image = null;
};
// The frame's pixels are the program's own memory: an image over them costs no copy, except where
// that memory is shared between threads (an image cannot be), and then it is copied into one.
Module.present = (pointer, w, h) => {
  const memory = wasmMemory.buffer, bytes = w * h * 4;
  const image = Module.image;
  if (!image || image.width != w || image.height != h || Module.imageOf !== memory || Module.imageAt != pointer) {
    if (Module.canvas.width != w || Module.canvas.height != h) Module.sizeCanvas(w, h);
    const shared = typeof SharedArrayBuffer != "undefined" && memory instanceof SharedArrayBuffer;
    Module.image = shared ? new ImageData(w, h) : new ImageData(new Uint8ClampedArray(memory, pointer, bytes), w, h);
    Module.imageOf = memory;
    Module.imageAt = pointer;
  }
  if (Module.image.data.buffer !== memory) Module.image.data.set(new Uint8Array(memory, pointer, bytes));
  Module.context.putImageData(Module.image, 0, 0);
};

// ---- Pointer, touch and keys ----
function canvasPoint(e) {
  const r = Module.canvas.getBoundingClientRect();
  return [(e.clientX - r.left) * Module.canvas.width / r.width, (e.clientY - r.top) * Module.canvas.height / r.height];
}
function pointer(kind, e) {
  if (!Module.calledRun) return;
  const [x, y] = canvasPoint(e);
  _flumbits_pointer(kind, e.pointerType == "mouse" ? 1 : 0, e.pointerId, x, y);
  e.preventDefault();
}
Module.canvas.addEventListener("pointerdown", (e) => {
  startSound();
  if (e.pointerType == "mouse" && e.button != 0) return;
  Module.canvas.setPointerCapture(e.pointerId);
  pointer(0, e);
});
Module.canvas.addEventListener("pointermove", (e) => pointer(1, e));
Module.canvas.addEventListener("pointerup", (e) => {
  if (e.pointerType == "mouse" && e.button != 0) return;
  pointer(2, e);
});
Module.canvas.addEventListener("pointercancel", (e) => pointer(2, e));
Module.canvas.addEventListener("contextmenu", (e) => e.preventDefault());
for (const type of ["keydown", "keyup"]) {
  window.addEventListener(type, (e) => {
    if (type == "keydown") startSound();
    if (!Module.calledRun || e.repeat) return;
    if (_flumbits_key(type == "keydown" ? 1 : 0, e.keyCode)) e.preventDefault();
  });
}

// ---- Sound: the engine's mixer, pulled by WebAudio once a touch allows the page to play ----
let audio = null;
function startSound() {
  if (audio || !Module.calledRun || typeof AudioContext == "undefined") return;
  if (!_flumbits_audio_open()) return;
  audio = new AudioContext({sampleRate: 48000, latencyHint: "interactive"});
  const node = audio.createScriptProcessor(2048, 0, 2);
  node.onaudioprocess = (e) => {
    const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
    const frames = left.length;
    const p = _flumbits_audio_mix(frames);
    if (!p) {
      left.fill(0);
      right.fill(0);
      return;
    }
    freshViews();
    const mix = HEAPF32.subarray(p >> 2, (p >> 2) + 2 * frames);
    for (let i = 0; i < frames; ++i) {
      left[i] = mix[2 * i];
      right[i] = mix[2 * i + 1];
    }
  };
  node.connect(audio.destination);
  audio.resume();
}

// ---- Saves in IndexedDB ----
// The data folder is read from IndexedDB before the program starts and written back after each
// save; one syncfs is one IndexedDB transaction, so a save is kept whole or not at all.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir("/flumbits");
  FS.mount(IDBFS, {}, "/flumbits");
  addRunDependency("saves");
  FS.syncfs(true, (error) => {
    if (error) console.warn("The saves could not be read from the browser's storage: " + error);
    removeRunDependency("saves");
  });
});
let persisting = false, persistAgain = false, persistDone = [];
Module.persist = (done) => {
  if (done) persistDone.push(done);
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  FS.syncfs(false, (error) => {
    persisting = false;
    if (error) logLine("warning: The save could not be kept in the browser's storage: " + error);
    if (persistAgain) {
      persistAgain = false;
      Module.persist();
      return;
    }
    const callbacks = persistDone;
    persistDone = [];
    for (const c of callbacks) c();
  });
};
Module.listFolder = (path) => {
  try {
    Module.folderEntries = FS.readdir(path).filter((n) => n != "." && n != "..");
  } catch (e) {
    Module.folderEntries = [];
  }
  return Module.folderEntries.length;
};
}  // the page's thread
