// Reading a walk: scenario lines (docs/headless.md) with their includes, plus the
// walk's own `instead "OLD LINE" NEW LINE` line, which plays NEW LINE wherever a
// later line, in any included file, reads OLD LINE (compared word by word). A walk
// reuses the shipped scenarios and changes only what real input cannot do (a
// scripted call) or what the walk chooses differently (the fruit, the way of baking).
import { readFileSync, existsSync } from 'node:fs';
import { dirname, resolve, isAbsolute } from 'node:path';

export function splitWords(line, place) {
  const words = [];
  let i = 0;
  while (i < line.length) {
    while (i < line.length && ' \t\r'.includes(line[i])) ++i;
    if (i >= line.length) break;
    if (line[i] === '"') {
      const end = line.indexOf('"', i + 1);
      if (end < 0) throw new Error(`${place}: unterminated quoted name`);
      words.push(line.slice(i + 1, end));
      i = end + 1;
    } else {
      let end = i;
      while (end < line.length && !' \t\r'.includes(line[end])) ++end;
      words.push(line.slice(i, end));
      i = end;
    }
  }
  return words;
}

// OLD is one quoted word, so the names in it go unquoted: lines compare as their
// words joined by single blanks ("tap play button" is the line tap "play button").
const same = (a, b) => a.join(' ') === b.join(' ');

// The steps of a walk file: { words, file, line, text }, includes read in place.
export function readWalk(file) {
  const steps = [];
  const instead = [];  // { old: words, now: words, from: folder of the walk that said it }
  // `skip`: the rules whose own new lines are being read (a new line may repeat its
  // old one, as a child does a step again).
  const read = (path, chain, skip = new Set()) => {
    const full = resolve(path);
    if (chain.includes(full)) throw new Error(`${path}: include loop`);
    if (!existsSync(full)) throw new Error(`cannot read "${path}"`);
    const lines = readFileSync(full, 'utf8').split('\n');
    lines.forEach((raw, n) => {
      const text = raw.trim();
      if (!text || text.startsWith('#')) return;
      const place = `${path}:${n + 1}`;
      let words = splitWords(text, place);
      if (words[0] === 'instead') {
        if (words.length < 3) throw new Error(`${place}: expected: instead "OLD LINE" NEW LINE...`);
        instead.push({ old: splitWords(words[1], place), now: words.slice(2), from: dirname(full) });
        return;
      }
      let folders = [dirname(full)];
      const rule = instead.find((r) => !skip.has(r) && same(r.old, words));
      if (rule) { words = rule.now; folders = [dirname(full), rule.from]; }
      if (words[0] === 'include') {
        const target = isAbsolute(words[1]) ? words[1]
          : folders.map((f) => resolve(f, words[1])).find((p) => existsSync(p)) ?? resolve(folders[0], words[1]);
        read(target, [...chain, full], rule ? new Set([...skip, rule]) : skip);
        return;
      }
      steps.push({ words, file: path, line: n + 1, text: rule ? `${text}  (instead: ${words.join(' ')})` : text });
    });
  };
  read(file, []);
  return steps;
}
