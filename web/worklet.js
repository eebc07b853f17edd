// The sound of the page, on the audio thread: the program's synthesizer
// (its own small wasm module) turns the tones the program queued into
// samples, one render quantum at a time.
//
// A tone reaches the worklet on the program's clock. The first tone of a
// run (a tone that comes once everything queued before it has sounded) is
// placed just after the next frame to be rendered, as far as its onset
// rings before its moment, so that it starts whole; every tone after it keeps
// the same distance from it, so each length is exact to the sample however
// the page's clock and the audio device's differ, and however late the
// sound started after the context was resumed. Only a silence between two
// tones of a run that sounds late is shortened, to catch up.
//
// The frames counted here are the ones this worklet has rendered, not the
// context's: a browser whose audio thread runs late skips render quanta
// (the context's frame jumps ahead), and the sound then goes on where it
// was, a little later, rather than losing the middle of a tone.

// Imports the synthesizer's module asks for but never needs while it
// renders (its exit and the like): they fail loudly should it call them.
function stubImports(module) {
  const imports = {};
  for (const { module: name, name: field, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') continue;
    imports[name] ??= {};
    imports[name][field] = () => {
      throw new Error(`the synthesizer called ${name}.${field}`);
    };
  }
  return imports;
}

// Copies of what was rendered go to the page in chunks this long, when the
// page asks for them (tests and benchmarks).
const TapChunkFrames = 4800;

class CantoplexSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.synthBytes);
    this.wasm = new WebAssembly.Instance(module, stubImports(module)).exports;
    this.wasm._initialize();
    this.synth = this.wasm.cantoplex_synth_create();
    this.blockFrames = this.wasm.cantoplex_synth_block_frames();
    this.lookaheadFrames = this.wasm.cantoplex_synth_lookahead_frames();
    this.blockPointer = this.wasm.cantoplex_synth_block(this.synth);
    this.blockView = null;
    this.renderedTo = 0;             // the first frame not yet rendered
    this.offset = 0;                 // the frame of program moment 0 for the run sounding now
    this.lastEnd = -Infinity;        // the program moment at which the last tone queued ends
    this.tap = null;
    this.port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    if (message.type === 'tone') this.addTone(message.tone);
    else if (message.type === 'stop') this.stopAt(message.at);
    else if (message.type === 'tap') this.tap = message.on ? { from: null, samples: [] } : null;
  }

  addTone(tone) {
    // The offset that places the tone just after the next frame to render.
    const soonest = this.renderedTo + this.lookaheadFrames - tone.start;
    if (this.lastEnd + this.offset <= this.renderedTo) {
      this.offset = soonest;
    } else if (tone.start > this.lastEnd && soonest < this.offset) {
      // A run that started late (a context slow to resume) would keep every
      // note played after it as late: a silence in the run is shortened
      // instead, down to none, and the tones keep their lengths.
      this.offset = Math.max(soonest, this.lastEnd + this.offset - tone.start);
    }
    this.lastEnd = Math.max(this.lastEnd, tone.end);
    const o = this.offset;
    this.wasm.cantoplex_synth_add_tone(this.synth, tone.exactStart + o, tone.exactEnd + o, tone.frequencyHz);
  }

  stopAt(at) {
    this.wasm.cantoplex_synth_stop_at(this.synth, at + this.offset);
    this.lastEnd = Math.min(this.lastEnd, at);
  }

  process(inputs, outputs) {
    const from = this.renderedTo;
    this.wasm.cantoplex_synth_render(this.synth, from);
    const block = this.block();
    for (const channel of outputs[0]) {
      for (let i = 0; i < channel.length; ++i) channel[i] = block[i] / 32768;
    }
    this.renderedTo = from + this.blockFrames;
    if (this.tap) this.record(from - this.offset, block);
    return true;
  }

  // The synthesizer's block buffer. Its place never changes, but a memory
  // that grows gets a new buffer, and a view of the old one is then empty.
  block() {
    const buffer = this.wasm.memory.buffer;
    if (this.blockView?.buffer !== buffer) this.blockView = new Int16Array(buffer, this.blockPointer, this.blockFrames);
    return this.blockView;
  }

  // Keeps a copy of the block, on the program's clock, for the page, with
  // the context's frame of its first sample (when it is heard: the page's
  // benchmark asks the context).
  record(moment, block) {
    const tap = this.tap;
    if (tap.from !== null && (moment !== tap.from + tap.samples.length ||
                              currentFrame !== tap.frame + tap.samples.length)) this.sendTap();
    if (tap.from === null) {
      tap.from = moment;
      tap.frame = currentFrame;
    }
    for (const sample of block) tap.samples.push(sample);
    if (tap.samples.length >= TapChunkFrames) this.sendTap();
  }

  sendTap() {
    const tap = this.tap;
    if (tap.samples.length > 0) {
      this.port.postMessage({ type: 'samples', from: tap.from, frame: tap.frame, samples: Int16Array.from(tap.samples) });
    }
    tap.from = null;
    tap.samples = [];
  }
}

registerProcessor('cantoplex-sound', CantoplexSound);
