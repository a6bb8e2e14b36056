// The walk reader: includes read in place, "instead" lines reaching into included
// files (and their new lines' includes found beside the walk), quoted names kept
// whole, and the faults a walk can have refused with their place.
//   node tools/hands/walk-test.mjs       (ctest runs it as HandsWalk)
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readWalk, splitWords } from './walk.mjs';

const dir = mkdtempSync(join(tmpdir(), 'crumb-walk-'));
const file = (name, text) => { const p = join(dir, name); writeFileSync(p, text); return p; };
let failed = 0;
const check = (what, fn) => {
  try { fn(); console.log(`ok   ${what}`); } catch (e) { ++failed; console.log(`FAIL ${what}: ${e.message}`); }
};

try {
  mkdirSync(join(dir, 'scenarios'));
  mkdirSync(join(dir, 'walks'));
  file('scenarios/menu.txt', '# the menu\nuntil-active "play button" 15\ntap "play button"\n');
  file('scenarios/choose.txt', 'include menu.txt\nwait 1\ncall @Selection_main buttonClick 4\nuntil-scene Scene3 10\n');
  file('scenarios/bake.txt', 'include choose.txt\n\ninclude belt.txt\ntap next\n');
  file('scenarios/belt.txt', 'tap way_belt\n');
  file('scenarios/oven.txt', 'tap way_oven\n');
  file('walks/pick.txt', 'wait 2\ntap "fruit 10"\n');

  check('words: quoted names stay whole, blanks and tabs split', () => {
    assert.deepEqual(splitWords('tap  "play button"\t', 'x'), ['tap', 'play button']);
    assert.deepEqual(splitWords('drag-path 1 2 3 4 0.5', 'x'), ['drag-path', '1', '2', '3', '4', '0.5']);
    assert.throws(() => splitWords('tap "open', 'w.txt:3'), /w.txt:3: unterminated/);
  });

  check('includes are read in place, comments and blank lines dropped, places kept', () => {
    const steps = readWalk(join(dir, 'scenarios/choose.txt'));
    assert.deepEqual(steps.map((s) => s.words[0]), ['until-active', 'tap', 'wait', 'call', 'until-scene']);
    assert.match(steps[1].file, /menu\.txt$/);
    assert.equal(steps[1].line, 3);
  });

  check('instead reaches into included files; its include is found beside the walk', () => {
    const walk = file('walks/whole.txt',
      'instead "call @Selection_main buttonClick 4" include pick.txt\n' +
      'instead "include belt.txt" include oven.txt\n' +
      'instead "tap next" tap "next arrow"\n' +
      'include ../scenarios/bake.txt\n');
    const steps = readWalk(walk).map((s) => s.words.join('|'));
    assert.deepEqual(steps, ['until-active|play button|15', 'tap|play button', 'wait|1', 'wait|2',
      'tap|fruit 10', 'until-scene|Scene3|10', 'tap|way_oven', 'tap|next arrow']);
  });

  check('an instead line compares words, not spacing or quotes; other lines pass unchanged', () => {
    const walk = file('walks/spaced.txt', 'instead "tap  play   button" tap stay\ninclude ../scenarios/menu.txt\n');
    assert.deepEqual(readWalk(walk).map((s) => s.words.join('|')), ['until-active|play button|15', 'tap|stay']);
  });

  check('a new line may repeat its old one: the rule does not reach into its own include', () => {
    file('walks/twice.txt', 'tap next\ntap next\n');
    const walk = file('walks/again.txt', 'instead "tap next" include twice.txt\ninclude ../scenarios/bake.txt\n');
    assert.deepEqual(readWalk(walk).slice(-2).map((s) => s.words.join('|')), ['tap|next', 'tap|next']);
  });

  check('faults are refused with their place', () => {
    assert.throws(() => readWalk(file('walks/short.txt', 'instead "tap x"\n')), /short\.txt:1: expected: instead/);
    assert.throws(() => readWalk(file('walks/missing.txt', 'include nowhere.txt\n')), /cannot read/);
    file('walks/loop_a.txt', 'include loop_b.txt\n');
    file('walks/loop_b.txt', 'include loop_a.txt\n');
    assert.throws(() => readWalk(join(dir, 'walks/loop_a.txt')), /include loop/);
  });
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
