#!/usr/bin/env node
// Plays a walk (scenario lines, tools/hands/walk.mjs) on the real game by real
// input, in real time, and saves a screenshot of every scene it passes through.
//
//   node tools/hands/play.mjs window WALK [--size 1200x800] [--shots DIR] [--game build/crumb]
//   node tools/hands/play.mjs touch  WALK [--viewport 844x390] [--dpr 3] [--shots DIR]
//   node tools/hands/play.mjs mouse  WALK [--viewport 1024x768] [--dpr 1] [--shots DIR]
//   other options: --every SECONDS (a further shot this often within a scene, default 20),
//                  --settle SECONDS (the first shot of a scene this long after it opens, 2)
//
// scripts/play runs it (under Xvfb for the window). Times are the game's clock,
// read from the probe. A line that cannot be played by a hand ("call",
// "open-scene") refuses the walk before it starts; "print" lines are passed over;
// "expect" lines are checked and a difference is reported, not fatal (real time is
// not the runner's fixed steps). An "until" that runs out stops the walk (exit 1).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { tmpdir } from 'node:os';
import { readWalk } from './walk.mjs';
import { windowHand, browserHand, sleep } from './hands.mjs';

const usage = 'usage: play.mjs window|touch|mouse WALK [--size WxH] [--viewport WxH] [--dpr N] [--shots DIR] [--game FILE] [--every S] [--settle S]';
const [mode, walkFile, ...rest] = process.argv.slice(2);
if (!['window', 'touch', 'mouse'].includes(mode) || !walkFile) { console.error(usage); process.exit(2); }
const opt = { size: '1200x800', viewport: mode === 'touch' ? '844x390' : '1024x768', dpr: mode === 'touch' ? 3 : 1,
  shots: 'shots-hands', game: 'build/crumb', every: 20, settle: 2 };
for (let i = 0; i < rest.length; i += 2) {
  const key = rest[i].replace(/^--/, '');
  if (!(key in opt) || rest[i + 1] === undefined) { console.error(usage); process.exit(2); }
  opt[key] = typeof opt[key] === 'number' ? Number(rest[i + 1]) : rest[i + 1];
}

const refused = new Set(['call', 'open-scene']);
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
  ? await windowHand({ game: resolve(opt.game), size: opt.size, prefs: join(tmpdir(), `crumb-hands-${process.pid}.json`), logFile: join(opt.shots, 'game.log') })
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
const point = async (name, tries = 40) => {
  for (let i = 0; i < tries; ++i) {
    const w = await where(name);
    if (w) return w;
    await sleep(50);
  }
  return null;
};
const worldPoint = async (x, y) => {
  const m = /^at (\S+) (\S+)$/.exec(await ask(`point ${x} ${y}`));
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
};
const tapAt = async (p) => { await hand.down(p.x, p.y); await sleep(80); await hand.up(p.x, p.y); };
// Pressed at the first point, along the path at an even speed for `seconds`, released.
const along = async (path, seconds) => {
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
const play = {
  wait: (s) => waitFor(Number(s.words[1])),
  step: (s) => waitFor(Number(s.words[1])),
  frames: (s) => waitFor(Number(s.words[1]) / 60),
  tap: async (s) => {
    const p = await point(s.words[1]);
    if (!p) return note(s, 'not there to tap');
    if (!p.live) note(s, `tapped while ${p.shown ? 'shown' : 'hidden'} and not live`);
    await tapAt(p);
  },
  press: async (s) => {
    const p = await point(s.words[1]);
    if (!p) return note(s, 'not there to press');
    pressedAt = p;
    await hand.down(p.x, p.y);
  },
  move: async (s) => {
    const p = await point(s.words[1]);
    if (!p) return note(s, 'not there to move to');
    pressedAt = p;
    await hand.move(p.x, p.y);
  },
  release: async () => { const p = pressedAt ?? { x: 0, y: 0 }; await hand.up(p.x, p.y); pressedAt = null; },
  drag: async (s) => {
    const from = await point(s.words[1]);
    const to = await point(s.words[2]);
    if (!from || !to) return note(s, `${from ? s.words[2] : s.words[1]} not there to drag`);
    await along([from, to], s.words[3] ? Number(s.words[3]) : 0.5);
  },
  'tap-at': async (s) => tapAt(await worldPoint(s.words[1], s.words[2])),
  'press-at': async (s) => { pressedAt = await worldPoint(s.words[1], s.words[2]); await hand.down(pressedAt.x, pressedAt.y); },
  'move-at': async (s) => { pressedAt = await worldPoint(s.words[1], s.words[2]); await hand.move(pressedAt.x, pressedAt.y); },
  'drag-path': async (s) => {
    const numbers = s.words.slice(1).map(Number);
    const seconds = numbers.length % 2 ? numbers.pop() : 0.5;
    const path = [];
    for (let k = 0; k < numbers.length; k += 2) path.push(await worldPoint(numbers[k], numbers[k + 1]));
    await along(path, seconds);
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
    const w = await where(s.words[1]);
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
