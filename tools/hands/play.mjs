#!/usr/bin/env node
// Plays a walk (scenario lines, tools/hands/walk.mjs) on the real game by real
// input, in real time, and saves a screenshot of every scene it passes through.
//
//   node tools/hands/play.mjs window WALK [--size 1200x800] [--shots DIR] [--game build/crumb]
//   node tools/hands/play.mjs touch  WALK [--viewport 844x390] [--dpr 3] [--shots DIR]
//   node tools/hands/play.mjs mouse  WALK [--viewport 1024x768] [--dpr 1] [--shots DIR]
//   other options: --every SECONDS (a further shot this often within a scene, default 20),
//                  --settle SECONDS (the first shot of a scene this long after it opens, 2),
//                  --content DIR with --game FILE (the window: a copy of the game and its
//                  content, so that a build or a merge during an eleven-minute game
//                  cannot change what the running game reads),
//                  --strokes FACTOR (drag-path lines, the colouring strokes, take this many
//                  times their seconds, default 1.5: a scene's touches are counted per frame,
//                  and a window or page under load shows fewer frames than the runner's 60)
//
// scripts/play runs it (under Xvfb for the window). Times are the game's clock,
// read from the probe. A line that cannot be played by a hand ("call",
// "open-scene") refuses the walk before it starts; "print" lines are passed over;
// "expect" lines are checked and a difference is reported, not fatal (real time is
// not the runner's fixed steps), except that a colouring stroke whose cone is still
// shown when the next line expects it hidden is drawn again, up to twice, as a child
// would go on colouring. An "until" that runs out stops the walk (exit 1).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { readWalk } from './walk.mjs';
import { windowHand, browserHand, sleep } from './hands.mjs';

const usage = 'usage: play.mjs window|touch|mouse WALK [--size WxH] [--viewport WxH] [--dpr N] [--shots DIR] [--game FILE] [--every S] [--settle S]';
const [mode, walkFile, ...rest] = process.argv.slice(2);
if (!['window', 'touch', 'mouse'].includes(mode) || !walkFile) { console.error(usage); process.exit(2); }
const opt = { size: '1200x800', viewport: mode === 'touch' ? '844x390' : '1024x768', dpr: mode === 'touch' ? 3 : 1,
  shots: 'shots-hands', game: 'build/crumb', content: '', every: 20, settle: 2, strokes: 1.5 };
for (let i = 0; i < rest.length; i += 2) {
  const key = rest[i].replace(/^--/, '');
  if (!(key in opt) || rest[i + 1] === undefined) { console.error(usage); process.exit(2); }
  opt[key] = typeof opt[key] === 'number' ? Number(rest[i + 1]) : rest[i + 1];
}

const refused = new Set(['call', 'open-scene']);
const touches = new Set(['tap', 'press', 'drag', 'tap-at', 'press-at', 'drag-path', 'key']);
const passed = new Set(['print', 'print-playing']);
let steps;
try {
  steps = readWalk(walkFile);
  const bad = steps.find((s) => refused.has(s.words[0]));
  if (bad) throw new Error(`${bad.file}:${bad.line}: "${bad.text}" is not something a hand can do (give the walk an "instead" line)`);
} catch (e) { console.error('play: ' + e.message); process.exit(2); }

mkdirSync(opt.shots, { recursive: true });
const stamp = () => new Date().toISOString().slice(11, 19);
const say = (line) => console.log(`${stamp()} ${line}`);
const hand = mode === 'window'
  ? await windowHand({ game: resolve(opt.game), size: opt.size, prefs: join(tmpdir(), `crumb-hands-${process.pid}.json`), logFile: join(opt.shots, 'game.log'), args: ['--stats', ...(opt.content ? ['--content', resolve(opt.content)] : [])] })
  : await browserHand({ mode, viewport: opt.viewport, dpr: opt.dpr, logFile: join(opt.shots, 'game.log') });
say(`playing ${walkFile} by ${hand.name}: ${steps.length} lines`);

// --- the game's state, read through the probe -------------------------------------
const ask = async (q) => {
  const a = await hand.ask(q);
  if (a.startsWith('error the game has gone')) throw new Error('the game has gone');
  return a;
};
const gameTime = async () => { const a = await ask('time'); return a.startsWith('time ') ? Number(a.slice(5)) : NaN; };
const where = async (name) => {
  const a = await ask(`where ${name}`);
  const m = /^at (\S+) (\S+) (shown|hidden) (live|dead)$/.exec(a);
  return m ? { x: Number(m[1]), y: Number(m[2]), shown: m[3] === 'shown', live: m[4] === 'live' } : null;
};

// Screenshots: one as each scene settles, then one every opt.every seconds in it.
const seen = [];  // scenes in the order they opened
let scene = null, sceneFrom = 0, nextShot = 0, shotInScene = 0;
const shot = async (name) => {
  const file = join(opt.shots, name);
  try { await hand.shot(file); say(`shot ${file}`); } catch (e) { say(`shot ${file} failed: ${e.message}`); }
};
const look = async () => {
  const now = await gameTime();
  const a = await ask('scene');
  const name = a.startsWith('scene ') ? a.slice(6) : '?';
  if (name !== scene) {
    scene = name; sceneFrom = now; shotInScene = 0; nextShot = now + opt.settle;
    seen.push(name);
    say(`scene ${name} (${seen.length}) at ${now.toFixed(1)} s`);
  }
  if (now >= nextShot) {
    const n = String(seen.length).padStart(2, '0');
    await shot(`${n}-${scene}${shotInScene ? '-' + shotInScene : ''}.png`);
    ++shotInScene;
    nextShot = now + opt.every;
  }
  return now;
};

// Until `reached()` or `seconds` of game time; false when it ran out. A game whose
// clock stops (hidden window, stalled) runs out after a few real seconds more.
const until = async (seconds, reached) => {
  const from = await look();
  const realEnd = Date.now() + seconds * 3000 + 10000;
  while (true) {
    if (await reached()) return true;
    const now = await look();
    if (now - from >= seconds || Date.now() > realEnd) return false;
    await sleep(25);
  }
};
const waitFor = (seconds) => until(seconds, async () => false);

// --- the pointer, by real input --------------------------------------------------
let windowSize = null;
const inWindow = async (p) => {
  if (!windowSize) windowSize = (await ask('window')).split(' ').slice(1).map(Number);
  return p.x >= 0 && p.y >= 0 && p.x < windowSize[0] && p.y < windowSize[1];
};
// Where a finger would press the object: null (with a note) when it is not there
// or lies outside the window, where no finger can reach.
const point = async (name, s, tries = 40) => {
  for (let i = 0; i < tries; ++i) {
    const w = await where(name);
    if (w && await inWindow(w)) return w;
    if (w && i === tries - 1) { note(s, `${name} is outside the window, at ${w.x} ${w.y}`); return null; }
    await sleep(50);
  }
  note(s, `${name} is not there`);
  return null;
};
const worldPoint = async (x, y) => {
  const m = /^at (\S+) (\S+)$/.exec(await ask(`point ${x} ${y}`));
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
};
// A finger at the edge of the screen stays on it: a stroke's points beyond the
// window slide along its edge.
const onScreen = (p) => ({ x: Math.min(Math.max(p.x, 0), windowSize[0] - 1), y: Math.min(Math.max(p.y, 0), windowSize[1] - 1) });
const tapAt = async (p) => { await hand.down(p.x, p.y); await sleep(80); await hand.up(p.x, p.y); };
// Pressed at the first point, along the path at an even speed for `seconds`, released.
const along = async (points, seconds) => {
  await inWindow(points[0]);  // knows the window's size
  const path = points.map(onScreen);
  const legs = path.slice(1).map((p, k) => Math.hypot(p.x - path[k].x, p.y - path[k].y));
  const total = legs.reduce((a, b) => a + b, 0) || 1;
  const at = (f) => {
    let d = f * total;
    for (let k = 0; k < legs.length; ++k) {
      if (d <= legs[k] || k === legs.length - 1) {
        const t = legs[k] ? Math.min(1, d / legs[k]) : 1;
        return { x: path[k].x + (path[k + 1].x - path[k].x) * t, y: path[k].y + (path[k + 1].y - path[k].y) * t };
      }
      d -= legs[k];
    }
    return path[path.length - 1];
  };
  await hand.down(path[0].x, path[0].y);
  await sleep(50);
  const start = Date.now();
  for (let f = 0; f < 1; f = (Date.now() - start) / (seconds * 1000)) {
    const p = at(f);
    await hand.move(p.x, p.y);
    await sleep(16);
  }
  const end = path[path.length - 1];
  await hand.move(end.x, end.y);
  await sleep(50);
  await hand.up(end.x, end.y);
};

// --- the lines -----------------------------------------------------------------------
const notes = [];
const note = (s, what) => { notes.push(`${s.file}:${s.line}: ${s.text}: ${what}`); say(`  ${what}`); };
let pressedAt = null;
let lastStroke = null;  // the last drag-path line and the scene it was drawn in
const play = {
  wait: (s) => waitFor(Number(s.words[1])),
  step: (s) => waitFor(Number(s.words[1])),
  frames: (s) => waitFor(Number(s.words[1]) / 60),
  tap: async (s) => {
    const p = await point(s.words[1], s);
    if (!p) return;
    if (!p.live) note(s, `tapped while ${p.shown ? 'shown' : 'hidden'} and not live`);
    await tapAt(p);
  },
  press: async (s) => {
    const p = await point(s.words[1], s);
    if (!p) return;
    pressedAt = p;
    await hand.down(p.x, p.y);
  },
  move: async (s) => {
    const p = await point(s.words[1], s);
    if (!p) return;
    pressedAt = p;
    await hand.move(p.x, p.y);
  },
  release: async () => { const p = pressedAt ?? { x: 0, y: 0 }; await hand.up(p.x, p.y); pressedAt = null; },
  drag: async (s) => {
    const from = await point(s.words[1], s);
    const to = from && await point(s.words[2], s);
    if (!from || !to) return;
    await along([from, to], s.words[3] ? Number(s.words[3]) : 0.5);
  },
  'tap-at': async (s) => { const p = await worldPoint(s.words[1], s.words[2]); if (await inWindow(p)) await tapAt(p); else note(s, `outside the window, at ${p.x} ${p.y}`); },
  'press-at': async (s) => { pressedAt = await worldPoint(s.words[1], s.words[2]); await hand.down(pressedAt.x, pressedAt.y); },
  'move-at': async (s) => { pressedAt = await worldPoint(s.words[1], s.words[2]); await hand.move(pressedAt.x, pressedAt.y); },
  'drag-path': async (s) => {
    lastStroke = { s, scene };
    const numbers = s.words.slice(1).map(Number);
    const seconds = numbers.length % 2 ? numbers.pop() : 0.5;
    const path = [];
    for (let k = 0; k < numbers.length; k += 2) path.push(await worldPoint(numbers[k], numbers[k + 1]));
    const out = [];
    for (const p of path) if (!(await inWindow(p))) out.push(`${p.x} ${p.y}`);
    if (out.length) note(s, `the stroke leaves the window at ${out.join(', ')}; the finger slides along the edge`);
    await along(path, seconds * opt.strokes);
  },
  key: () => hand.back(),
  'until-scene': async (s) => {
    const ok = await until(s.words[2] ? Number(s.words[2]) : 60, async () => scene === s.words[1]);
    if (!ok) return fail(s, `still in "${scene}"`);
  },
  'until-active': async (s) => {
    const ok = await until(s.words[2] ? Number(s.words[2]) : 60, async () => (await where(s.words[1])) !== null);
    if (!ok) return fail(s, 'never there');
  },
  'expect-scene': async (s) => { await look(); if (scene !== s.words[1]) note(s, `the scene is "${scene}"`); },
  expect: async (s) => {
    let w = await where(s.words[1]);
    // A child colours until the cone leaves: a stroke that fell short (fewer frames
    // than the runner's) is drawn again, up to twice, before the line is judged.
    for (let again = 0; again < 2 && w?.shown && s.words[2] === 'hidden' && lastStroke?.scene === scene; ++again) {
      note(s, 'still shown after the stroke: coloured again');
      await play['drag-path'](lastStroke.s);
      await waitFor(1.5);
      w = await where(s.words[1]);
    }
    for (const state of s.words.slice(2)) {
      const found = { alive: !!w, gone: !w, shown: !!w?.shown, hidden: !w?.shown, live: !!w?.live, dead: !w?.live }[state];
      if (found === false) note(s, `not ${state}`);
      if (state === 'at') break;
    }
  },
  shot: (s) => shot(s.words[1].replace(/[/\\]/g, '_')),
};
let failure = null;
const fail = (s, why) => { failure = `${s.file}:${s.line}: ${s.text}: ${why}`; return 'stop'; };

const started = Date.now();
try {
  // The page loads, or the window opens, before the game's first scene starts.
  for (let i = 0; i < 600 && !(await ask('scene')).startsWith('scene '); ++i) await sleep(100);
  for (const s of steps) {
    if (passed.has(s.words[0])) continue;
    const t = await look();
    // A scene left within its settling time still gets its picture, before the first touch.
    if (touches.has(s.words[0]) && shotInScene === 0 && t - sceneFrom >= 0.5) nextShot = t;
    if (nextShot === t) await look();
    say(`[${t.toFixed(2)}] ${s.text}`);
    const r = await play[s.words[0]](s);
    if (r === 'stop' || hand.exited()) break;
  }
  if (!failure && !hand.exited()) { await waitFor(opt.settle); }
} catch (e) {
  failure = failure ?? e.message;
}
if (!hand.exited()) await shot(`${String(seen.length).padStart(2, '0')}-${scene}-last.png`).catch(() => {});
const ended = await hand.stop();
const minutes = ((Date.now() - started) / 60000).toFixed(1);
const summary = [
  `walk ${walkFile} by ${hand.name}: ${failure ? 'FAILED' : 'played to its end'} in ${minutes} min`,
  `scenes: ${seen.join(' > ')}`,
  ...(failure ? [`failed: ${failure}`] : []),
  ...(ended && ended.code ? [`the game exited with ${ended.code}`] : []),
  `${notes.length} differences from the scripted run${notes.length ? ':' : ''}`,
  ...notes.map((n) => '  ' + n),
];
writeFileSync(join(opt.shots, 'summary.txt'), summary.join('\n') + '\n');
for (const l of summary) console.log(l);
process.exit(failure ? 1 : 0);
