// Maintainer script: builds the committed source pictures of the map screen.
//
//   data/k10.png, data/k1.png .. data/k6.png  one class picture per map (600 x 552, grey 8-bit):
//       0 sea, 1..117 the fill region of that country, 200 land no fill reaches, 255 border
//   data/flags.png                             the flag sheet (7 columns x 17 rows of 20 x 13)
//   countries.json                             labelPoint of the 17 countries that get one (chosen
//                                              once, or again with choose-labels)
//
// Run `npm ci && node generate.js [maps] [flags] [choose-labels] [--out=DIR]` in tools/mapgen
// (the flags need rsvg-convert). The output depends only on the pinned packages and this code,
// so a rerun reproduces the committed files.
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const { execFileSync } = require('child_process');
const topojson = require('topojson-client');
const png = require('./png');

const W = 600;
const H = 552;
const SEA = 0;
const OTHER_LAND = 200;
const BORDER = 255;
const LABEL_POINTS = 17;

const here = __dirname;
const countries = JSON.parse(fs.readFileSync(path.join(here, 'countries.json'), 'utf8'));

// Countries made of several regions get extra fill points on the map screen.
const EXTRA_POINTS = {
  10: [[89, 548, 337]],
  1: [[13, 353, 523], [13, 278, 483], [5, 280, 446], [9, 65, 202]],
  5: [[89, 387, 395], [90, 360, 430]],
};
const NEW_ZEALAND = 48;
// Countries the game places apart from their true neighbours are moved whole onto their point:
// New Zealand stands beside South America; on the Asia map Japan sits closer to Korea.
const FLOATING = { 10: [NEW_ZEALAND], 3: [NEW_ZEALAND], 5: [88] };
// On the Asia map only Australia's north shows in the corner: its middle says nothing of the fit.
const NOT_FITTED = { 5: [91] };

// ---------------------------------------------------------------------------------------------
// Geography

function loadFeatures() {
  const atlas = require('world-atlas/countries-50m.json');
  const byName = new Map();
  for (const c of countries) for (const n of c.features) byName.set(n, c.index);
  const found = new Set();
  const feats = topojson.feature(atlas, atlas.objects.countries).features.map((f, k) => {
    const name = f.properties.name;
    const game = byName.get(name) || 0;
    if (game) found.add(name);
    const g = f.geometry;
    const raw = !g || name === 'Antarctica' ? [] : g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
    // Rings that step across the date line are unwrapped into one run of longitudes.
    const polys = raw.map((poly) => poly.map((ring) => {
      let shift = 0, prev = ring[0][0];
      return ring.map(([lon, lat]) => {
        if (lon + shift - prev > 180) shift -= 360;
        else if (lon + shift - prev < -180) shift += 360;
        prev = lon + shift;
        return [lon + shift, lat];
      });
    }));
    return { name, game, label: game || 1000 + k, polys };
  });
  for (const n of byName.keys()) if (!found.has(n)) throw new Error('no feature named ' + n);
  return feats;
}

// Miller cylindrical, y growing southwards, in radians of longitude.
function miller(lon, lat) {
  const phi = Math.max(-80, Math.min(84, lat)) * Math.PI / 180;
  return [lon * Math.PI / 180, -1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * phi))];
}

function ringAreaCentroid(ring) {
  let a = 0, cx = 0, cy = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [x0, y0] = ring[j], [x1, y1] = ring[i];
    const cr = x0 * y1 - x1 * y0;
    a += cr;
    cx += (x0 + x1) * cr;
    cy += (y0 + y1) * cr;
  }
  if (Math.abs(a) < 1e-12) return { area: 0, c: ring[0] };
  return { area: Math.abs(a / 2), c: [cx / (3 * a), cy / (3 * a)] };
}

// Where a country's point is not on its largest piece: the piece holding this place is meant.
const MAIN_PIECE = { 89: [102, 4], 90: [101.5, 0] };

function insideRing(ring, [x, y]) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [x0, y0] = ring[j], [x1, y1] = ring[i];
    if (y0 > y !== y1 > y && x < x0 + ((y - y0) * (x1 - x0)) / (y1 - y0)) inside = !inside;
  }
  return inside;
}

// Each game country's anchor: the centroid of its main piece, in projected coordinates.
function anchors(feats) {
  const best = new Map();
  for (const f of feats) {
    if (!f.game) continue;
    const place = MAIN_PIECE[f.game];
    for (const poly of f.polys) {
      const r = ringAreaCentroid(poly[0].map(([lon, lat]) => miller(lon, lat)));
      if (place && insideRing(poly[0], place)) r.area = Infinity;
      const b = best.get(f.game);
      if (!b || r.area > b.area) best.set(f.game, r);
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Small linear algebra

function solve(A, b) {
  const n = b.length;
  const M = A.map((row, i) => [...row, b[i]]);
  for (let k = 0; k < n; k++) {
    let p = k;
    for (let i = k + 1; i < n; i++) if (Math.abs(M[i][k]) > Math.abs(M[p][k])) p = i;
    [M[k], M[p]] = [M[p], M[k]];
    const piv = M[k][k];
    if (Math.abs(piv) < 1e-14) throw new Error('singular system');
    for (let i = k + 1; i < n; i++) {
      const f = M[i][k] / piv;
      if (f === 0) continue;
      for (let j = k; j <= n; j++) M[i][j] -= f * M[k][j];
    }
  }
  const x = new Array(n).fill(0);
  for (let i = n - 1; i >= 0; i--) {
    let s = M[i][n];
    for (let j = i + 1; j < n; j++) s -= M[i][j] * x[j];
    x[i] = s / M[i][i];
  }
  return x;
}

// Least-squares affine map src -> dst, dropping gross outliers once.
function fitAffine(src, dst) {
  const fit = (idx) => {
    const N = [[0, 0, 0], [0, 0, 0], [0, 0, 0]];
    const bx = [0, 0, 0], by = [0, 0, 0];
    for (const i of idx) {
      const v = [src[i][0], src[i][1], 1];
      for (let r = 0; r < 3; r++) {
        for (let c = 0; c < 3; c++) N[r][c] += v[r] * v[c];
        bx[r] += v[r] * dst[i][0];
        by[r] += v[r] * dst[i][1];
      }
    }
    return [solve(N, bx), solve(N, by)];
  };
  const apply = (m, p) => [
    m[0][0] * p[0] + m[0][1] * p[1] + m[0][2],
    m[1][0] * p[0] + m[1][1] * p[1] + m[1][2],
  ];
  // Trim the worst points one at a time: a country reaching far beyond the picture (Russia on
  // the Europe map) has an anchor that says nothing about where its point is.
  let idx = src.map((_, i) => i);
  let m = fit(idx);
  for (;;) {
    const err = idx.map((i) => Math.hypot(...apply(m, src[i]).map((v, k) => v - dst[i][k])));
    const med = [...err].sort((a, b) => a - b)[err.length >> 1];
    let worst = 0;
    for (let k = 1; k < err.length; k++) if (err[k] > err[worst]) worst = k;
    if (err[worst] <= Math.max(2 * med, 20) || idx.length <= Math.max(6, 0.7 * src.length)) break;
    // Drop the point whose absence lets the others fit best.
    let drop = 0, bestSse = Infinity;
    for (let k = 0; k < idx.length; k++) {
      const rest = idx.filter((_, j) => j !== k);
      const mk = fit(rest);
      let sse = 0;
      for (const i of rest) sse += apply(mk, src[i]).reduce((a, v, j) => a + (v - dst[i][j]) ** 2, 0);
      if (sse < bestSse) { bestSse = sse; drop = k; }
    }
    idx = idx.filter((_, k) => k !== drop);
    m = fit(idx);
  }
  const inv = (() => {
    const [a, b, c] = m[0], [d, e, f] = m[1];
    const det = a * e - b * d;
    return (p) => {
      const x = p[0] - c, y = p[1] - f;
      return [(e * x - b * y) / det, (-d * x + a * y) / det];
    };
  })();
  return { apply: (p) => apply(m, p), inverse: inv, kept: new Set(idx) };
}

// Thin-plate spline from centres to targets with smoothing lambda (coordinates in pixels).
function fitTps(centres, targets, lambda) {
  const S = 100;
  const c = centres.map(([x, y]) => [x / S, y / S]);
  const n = c.length;
  const U = (r2) => (r2 <= 0 ? 0 : 0.5 * r2 * Math.log(r2));
  const A = [];
  for (let i = 0; i < n + 3; i++) A.push(new Array(n + 3).fill(0));
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      const dx = c[i][0] - c[j][0], dy = c[i][1] - c[j][1];
      A[i][j] = U(dx * dx + dy * dy) + (i === j ? lambda : 0);
    }
    A[i][n] = A[n][i] = 1;
    A[i][n + 1] = A[n + 1][i] = c[i][0];
    A[i][n + 2] = A[n + 2][i] = c[i][1];
  }
  const wx = solve(A, [...targets.map((t) => t[0] / S), 0, 0, 0]);
  const wy = solve(A, [...targets.map((t) => t[1] / S), 0, 0, 0]);
  return (p) => {
    const x = p[0] / S, y = p[1] / S;
    let fx = wx[n] + wx[n + 1] * x + wx[n + 2] * y;
    let fy = wy[n] + wy[n + 1] * x + wy[n + 2] * y;
    for (let i = 0; i < n; i++) {
      const dx = x - c[i][0], dy = y - c[i][1];
      const u = U(dx * dx + dy * dy);
      fx += wx[i] * u;
      fy += wy[i] * u;
    }
    return [fx * S, fy * S];
  };
}

// Smooth displacement that moves each q exactly by d (Gaussian radial basis).
function fitShift(qs, ds, sigma) {
  const n = qs.length;
  const k = (r2) => Math.exp(-r2 / (2 * sigma * sigma));
  const A = [];
  for (let i = 0; i < n; i++) {
    A.push(new Array(n));
    for (let j = 0; j < n; j++) {
      const dx = qs[i][0] - qs[j][0], dy = qs[i][1] - qs[j][1];
      A[i][j] = k(dx * dx + dy * dy) + (i === j ? 1e-9 : 0);
    }
  }
  const wx = solve(A, ds.map((d) => d[0]));
  const wy = solve(A, ds.map((d) => d[1]));
  const reach = 5 * sigma;
  return (p) => {
    let x = p[0], y = p[1];
    for (let i = 0; i < n; i++) {
      const dx = p[0] - qs[i][0], dy = p[1] - qs[i][1];
      if (Math.abs(dx) > reach || Math.abs(dy) > reach) continue;
      const g = k(dx * dx + dy * dy);
      x += wx[i] * g;
      y += wy[i] * g;
    }
    return [x, y];
  };
}

// Smallest Jacobian determinant of f over a grid: below zero the map folds.
function minJacobian(f, x0, y0, x1, y1, step) {
  let worst = Infinity;
  const h = step / 2;
  for (let y = y0; y <= y1; y += step) {
    for (let x = x0; x <= x1; x += step) {
      const a = f([x + h, y]), b = f([x - h, y]), c = f([x, y + h]), d = f([x, y - h]);
      const det = ((a[0] - b[0]) * (c[1] - d[1]) - (a[1] - b[1]) * (c[0] - d[0])) / (4 * h * h);
      if (det < worst) worst = det;
    }
  }
  return worst;
}

// ---------------------------------------------------------------------------------------------
// Raster

function rasterize(shapes) {
  const label = new Uint16Array(W * H);
  for (const s of shapes) {
    const rows = new Map();
    for (const ring of s.rings) {
      for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        const [x0, y0] = ring[j], [x1, y1] = ring[i];
        if (y0 === y1) continue;
        const lo = Math.max(0, Math.ceil(Math.min(y0, y1) - 0.5));
        const hi = Math.min(H - 1, Math.ceil(Math.max(y0, y1) - 0.5) - 1);
        for (let y = lo; y <= hi; y++) {
          const yc = y + 0.5;
          const x = x0 + ((yc - y0) * (x1 - x0)) / (y1 - y0);
          if (!rows.has(y)) rows.set(y, []);
          rows.get(y).push(x);
        }
      }
    }
    for (const [y, xs] of rows) {
      xs.sort((a, b) => a - b);
      for (let k = 0; k + 1 < xs.length; k += 2) {
        const a = Math.max(0, Math.ceil(xs[k] - 0.5));
        const b = Math.min(W, Math.ceil(xs[k + 1] - 0.5));
        for (let x = a; x < b; x++) label[y * W + x] = s.label;
      }
    }
  }
  return label;
}

// 4-connected components of equal labels (sea included); returns ids and sizes.
function components(label, isOpen) {
  const comp = new Int32Array(W * H).fill(-1);
  const sizes = [];
  const stack = new Int32Array(W * H);
  for (let s = 0; s < W * H; s++) {
    if (comp[s] >= 0 || !isOpen(s)) continue;
    const id = sizes.length;
    let top = 0, n = 0;
    stack[top++] = s;
    comp[s] = id;
    while (top) {
      const p = stack[--top];
      n++;
      const x = p % W, y = (p / W) | 0;
      const nb = [x > 0 ? p - 1 : -1, x < W - 1 ? p + 1 : -1, y > 0 ? p - W : -1, y < H - 1 ? p + W : -1];
      for (const q of nb) {
        if (q >= 0 && comp[q] < 0 && isOpen(q) && label[q] === label[p]) {
          comp[q] = id;
          stack[top++] = q;
        }
      }
    }
    sizes.push(n);
  }
  return { comp, sizes };
}

// Distance (4-steps) from each pixel to the nearest pixel of another label; edge pixels get 1.
function edgeDistance(label) {
  const dist = new Int32Array(W * H).fill(0);
  let frontier = [];
  for (let p = 0; p < W * H; p++) {
    const x = p % W, y = (p / W) | 0;
    const l = label[p];
    if (
      (x > 0 && label[p - 1] !== l) || (x < W - 1 && label[p + 1] !== l) ||
      (y > 0 && label[p - W] !== l) || (y < H - 1 && label[p + W] !== l)
    ) {
      dist[p] = 1;
      frontier.push(p);
    }
  }
  for (let d = 2; frontier.length; d++) {
    const next = [];
    for (const p of frontier) {
      const x = p % W, y = (p / W) | 0;
      for (const q of [x > 0 ? p - 1 : -1, x < W - 1 ? p + 1 : -1, y > 0 ? p - W : -1, y < H - 1 ? p + W : -1]) {
        if (q >= 0 && dist[q] === 0) {
          dist[q] = d;
          next.push(q);
        }
      }
    }
    frontier = next;
  }
  for (let p = 0; p < W * H; p++) if (dist[p] === 0) dist[p] = W;
  return dist;
}

// A land pixel becomes border where it meets the sea or where its right or lower neighbour has
// another label: then no two open 4-neighbours carry different labels.
function borders(label) {
  const b = new Uint8Array(W * H);
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const p = y * W + x, l = label[p];
      if (l === SEA) continue;
      const r = x < W - 1 ? label[p + 1] : l, d = y < H - 1 ? label[p + W] : l;
      const lft = x > 0 ? label[p - 1] : l, u = y > 0 ? label[p - W] : l;
      if (r !== l || d !== l || lft === SEA || u === SEA) b[p] = 1;
    }
  }
  return b;
}

// ---------------------------------------------------------------------------------------------
// One map

function mapPoints(view) {
  const active = countries.filter((c) => view === 10 || c.continent === view);
  const cons = active.map((c) => ({ c: c.index, p: view === 10 ? c.worldPoint : c.mapPoint, main: true }));
  for (const [c, x, y] of EXTRA_POINTS[view] || []) cons.push({ c, p: [x, y], main: false });
  return { active, cons };
}

function buildMap(view, feats, anchor) {
  const { active, cons } = mapPoints(view);
  const activeSet = new Set(active.map((c) => c.index));
  const withNz = activeSet.has(NEW_ZEALAND);
  const floating = new Set(FLOATING[view] || []);
  const mains = cons.filter((k) => k.main && !floating.has(k.c));
  const notFitted = new Set(NOT_FITTED[view] || []);
  const fitIdx = mains.map((k, i) => i).filter((i) => !notFitted.has(mains[i].c));
  const affine = fitAffine(fitIdx.map((i) => anchor.get(mains[i].c).c), fitIdx.map((i) => mains[i].p));
  affine.kept = new Set([...affine.kept].map((j) => fitIdx[j]));

  // Move the floating countries in projected space so that their anchor lands on their point.
  const shifts = new Map();
  for (const c of floating) {
    const want = affine.inverse(cons.find((k) => k.main && k.c === c).p);
    const a = anchor.get(c).c;
    shifts.set(c, [want[0] - a[0], want[1] - a[1]]);
  }

  // Project every feature once; keep those near the picture.
  const shapes = [];
  for (const f of feats) {
    if (f.game === NEW_ZEALAND && !withNz) continue;
    const shift = shifts.get(f.game) || [0, 0];
    const rings = [];
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (const poly of f.polys) {
      for (const ring of poly) {
        const r = ring.map(([lon, lat]) => {
          const m = miller(lon, lat);
          const p = affine.apply([m[0] + shift[0], m[1] + shift[1]]);
          x0 = Math.min(x0, p[0]); y0 = Math.min(y0, p[1]);
          x1 = Math.max(x1, p[0]); y1 = Math.max(y1, p[1]);
          return p;
        });
        rings.push(r);
      }
    }
    const M = 120;
    if (x1 < -M || y1 < -M || x0 > W + M || y0 > H + M) continue;
    const game = activeSet.has(f.game) ? f.game : 0;
    shapes.push({ label: game || f.label + (f.game ? 2000 : 0), game, rings });
  }
  const transform = (fn) => {
    for (const s of shapes) s.rings = s.rings.map((r) => r.map(fn));
  };

  // Smooth warp towards the points, as stiff as needed to never fold.
  // A country whose anchor does not fit (it reaches far beyond the picture) is pulled by its
  // outline point nearest to its point instead.
  const centres = mains.map((k, i) => {
    if (affine.kept.has(i)) return affine.apply(anchor.get(k.c).c);
    let best = null, bd = Infinity;
    for (const s of shapes) {
      if (s.game !== k.c) continue;
      for (const r of s.rings) {
        for (const v of r) {
          const d = (v[0] - k.p[0]) ** 2 + (v[1] - k.p[1]) ** 2;
          if (d < bd) { bd = d; best = v; }
        }
      }
    }
    return best || affine.apply(anchor.get(k.c).c);
  });
  const tgt = mains.map((k) => k.p);
  const fitted = mains.filter((_, i) => affine.kept.has(i));
  for (let lambda = 1e-3; ; lambda *= 2) {
    const tps = fitTps(centres, tgt, lambda);
    const j = minJacobian(tps, -40, -40, W + 40, H + 40, 8);
    if (j > 0.3 || lambda > 100) {
      if (j <= 0) throw new Error(`view ${view}: the smooth warp folds`);
      transform(tps);
      console.log(`view ${view}: ${mains.length - fitted.length} anchors left out; tps lambda ${lambda.toFixed(4)} min jacobian ${j.toFixed(2)}`);
      break;
    }
  }

  // Exact warps: move each point's nearest deep-enough interior pixel onto the point.
  const sigma = view === 10 ? 10 : 18;
  for (let iter = 0; iter < 4; iter++) {
    const label = rasterize(shapes);
    const qs = [], ds = [];
    let moved = 0, worst = 0;
    const targets = targetPixels(label, cons);
    for (let i = 0; i < cons.length; i++) {
      const q = targets[i];
      if (!q) continue;
      qs.push(q);
      ds.push([cons[i].p[0] + 0.5 - q[0], cons[i].p[1] + 0.5 - q[1]]);
      const len = Math.hypot(...ds[ds.length - 1]);
      if (len > 0.8) moved++;
      worst = Math.max(worst, len);
    }
    if (!moved) break;
    let damp = 1;
    let shift;
    for (let t = 0; t < 6; t++, damp *= 0.5) {
      shift = fitShift(qs, ds.map(([x, y]) => [x * damp, y * damp]), sigma);
      if (minJacobian(shift, 0, 0, W, H, 3) > 0.2) break;
    }
    transform(shift);
    console.log(`view ${view}: pass ${iter + 1}: ${moved} points moved, at most ${worst.toFixed(1)} px, damping ${damp}`);
  }

  const label = rasterize(shapes);
  return finish(view, label, cons);
}

// For each constraint the pixel of its country that should land on its point (pixel centre).
function targetPixels(label, cons) {
  const { comp, sizes } = components(label, () => true);
  const dist = edgeDistance(label);
  const compLabel = new Map();
  const largest = new Map();
  for (let p = 0; p < W * H; p++) {
    const l = label[p];
    if (l === SEA) continue;
    compLabel.set(comp[p], l);
    largest.set(l, Math.max(largest.get(l) || 0, sizes[comp[p]]));
  }
  const pixelsOf = new Map();
  for (let p = 0; p < W * H; p++) {
    const l = label[p];
    if (l >= 1 && l <= 117) {
      if (!pixelsOf.has(l)) pixelsOf.set(l, []);
      pixelsOf.get(l).push(p);
    }
  }
  const taken = new Map();
  const out = [];
  const order = cons.map((_, i) => i).sort((a, b) => (cons[b].main ? 1 : 0) - (cons[a].main ? 1 : 0));
  for (const i of order) {
    const k = cons[i];
    const px = pixelsOf.get(k.c);
    if (!px) {
      out[i] = null;
      continue;
    }
    const used = taken.get(k.c) || new Set();
    const big = largest.get(k.c);
    const okComp = (cid) => (k.main ? sizes[cid] >= 0.25 * big : !used.has(cid));
    const pp = k.p[1] * W + k.p[0];
    let bestP = -1;
    if (label[pp] === k.c && okComp(comp[pp]) && dist[pp] >= 3) bestP = pp;
    if (bestP < 0) {
      let deep = 0;
      for (const p of px) if (okComp(comp[p])) deep = Math.max(deep, dist[p]);
      const need = Math.min(3, deep);
      let bd = Infinity;
      for (const p of px) {
        if (!okComp(comp[p]) || dist[p] < need) continue;
        const dx = (p % W) - k.p[0], dy = ((p / W) | 0) - k.p[1];
        const d2 = dx * dx + dy * dy;
        if (d2 < bd) { bd = d2; bestP = p; }
      }
    }
    if (bestP < 0) {
      out[i] = null;
      continue;
    }
    used.add(comp[bestP]);
    taken.set(k.c, used);
    out[i] = [(bestP % W) + 0.5, ((bestP / W) | 0) + 0.5];
  }
  return out;
}

// Pixel-level finish: grow the countries still too small, draw borders, classify.
function finish(view, label, cons) {
  const minArea = view === 10 ? 14 : 40;
  const radius = new Array(cons.length).fill(1);
  for (let round = 0; round < 12; round++) {
    const { cls, area } = classify(label, cons);
    const bad = [];
    for (let i = 0; i < cons.length; i++) if (area[i] < minArea) bad.push(i);
    if (!bad.length) {
      console.log(`view ${view}: all ${cons.length} points fill their own region`);
      return cls;
    }
    for (const i of bad) {
      radius[i]++;
      grow(label, cons, i, radius[i]);
    }
  }
  throw new Error(`view ${view}: could not give every point a region`);
}

// Paint a disc of country cons[i].c around its point, taking only pixels nearer to it than to any
// other point of the map and keeping clear of the other points.
function grow(label, cons, i, r) {
  const [px, py] = cons[i].p;
  for (let y = py - r; y <= py + r; y++) {
    for (let x = px - r; x <= px + r; x++) {
      if (x < 0 || y < 0 || x >= W || y >= H) continue;
      const d2 = (x - px) ** 2 + (y - py) ** 2;
      if (d2 > r * r + r) continue;
      let mine = true;
      for (let j = 0; j < cons.length && mine; j++) {
        if (j === i || cons[j].c === cons[i].c) continue;
        const e2 = (x - cons[j].p[0]) ** 2 + (y - cons[j].p[1]) ** 2;
        if (e2 <= d2 || e2 <= 9) mine = false;
      }
      if (mine) label[y * W + x] = cons[i].c;
    }
  }
}

// Land grows one pixel into the sea, so the black coastline falls on what was sea: thin islands
// and coasts keep their colour, and straits of a pixel or two close (the coastline crosses them).
function dilateIntoSea(label) {
  const out = label.slice();
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const p = y * W + x;
      if (label[p] !== SEA) continue;
      let best = SEA;
      for (const q of [x > 0 ? p - 1 : -1, x < W - 1 ? p + 1 : -1, y > 0 ? p - W : -1, y < H - 1 ? p + W : -1]) {
        if (q >= 0 && label[q] !== SEA && (best === SEA || label[q] < best)) best = label[q];
      }
      out[p] = best;
    }
  }
  return out;
}

// A narrow strait between two pieces of one game country is filled with its land, so the fill
// reaches both shores (Cook Strait, the Danish belts, the straits of Japan).
function bridgeStraits(label, reach) {
  const out = label.slice();
  const dirs = [[1, 0], [0, 1], [1, 1], [1, -1]];
  const shore = (x, y, dx, dy) => {
    for (let k = 1; k <= reach; k++) {
      const xx = x + dx * k, yy = y + dy * k;
      if (xx < 0 || yy < 0 || xx >= W || yy >= H) return 0;
      const l = label[yy * W + xx];
      if (l !== SEA) return l;
    }
    return 0;
  };
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      if (label[y * W + x] !== SEA) continue;
      for (const [dx, dy] of dirs) {
        const a = shore(x, y, dx, dy);
        if (a >= 1 && a <= 117 && shore(x, y, -dx, -dy) === a) {
          out[y * W + x] = a;
          break;
        }
      }
    }
  }
  // Thicken each crossing by a pixel, so that a diagonal one still leaves an open 4-connected
  // path once the coastline is drawn.
  const wide = out.slice();
  for (let p = 0; p < W * H; p++) {
    if (label[p] !== SEA || out[p] === SEA) continue;
    const x = p % W, y = (p / W) | 0;
    for (const q of [x > 0 ? p - 1 : -1, x < W - 1 ? p + 1 : -1, y > 0 ? p - W : -1, y < H - 1 ? p + W : -1]) {
      if (q >= 0 && out[q] === SEA) wide[q] = out[p];
    }
  }
  return wide;
}

function classify(rawLabel, cons) {
  const label = dilateIntoSea(bridgeStraits(rawLabel, 3));
  const b = borders(label);
  const { comp, sizes } = components(label, (p) => !b[p]);
  const area = cons.map((k) => {
    const p = k.p[1] * W + k.p[0];
    return !b[p] && label[p] === k.c ? sizes[comp[p]] : 0;
  });
  // Two points of one country in one region would fill it twice: harmless. A region holding a
  // point of another country cannot occur: open neighbours always share a label.
  const reached = new Set();
  cons.forEach((k, i) => {
    if (area[i]) reached.add(comp[k.p[1] * W + k.p[0]]);
  });
  const cls = new Uint8Array(W * H);
  for (let p = 0; p < W * H; p++) {
    const l = label[p];
    if (b[p]) cls[p] = BORDER;
    else if (l === SEA) cls[p] = SEA;
    else if (l <= 117 && reached.has(comp[p])) cls[p] = l;
    else cls[p] = OTHER_LAND;
  }
  return { cls, area };
}

// ---------------------------------------------------------------------------------------------
// Label points: the name, flag and pips of a country take a block under its point. Where blocks
// crowd, move some names to a roomier spot inside the same country.

function labelBox(c, p) {
  const w = Math.max(30, 6.5 * c.name.trim().length);
  return [p[0] - w / 2, p[1] - 6, p[0] + w / 2, p[1] + 30];
}

function overlap(a, b) {
  const w = Math.min(a[2], b[2]) - Math.max(a[0], b[0]);
  const h = Math.min(a[3], b[3]) - Math.max(a[1], b[1]);
  return w > 0 && h > 0 ? w * h : 0;
}

function chooseLabelPoints(classes) {
  const picks = [];
  for (let view = 1; view <= 6; view++) {
    const cls = classes[view];
    const active = countries.filter((c) => c.continent === view);
    const place = new Map(active.map((c) => [c.index, c.mapPoint]));
    const score = (c, p) => {
      const box = labelBox(c, p);
      let s = 0;
      for (const d of active) if (d !== c) s += overlap(box, labelBox(d, place.get(d.index)));
      s += Math.max(0, -box[0]) * 36 + Math.max(0, box[2] - W) * 36 + Math.max(0, box[3] - H) * 60;
      // A block that stays on its own land reads better than one over the neighbours.
      let outside = 0;
      for (let y = Math.max(0, Math.round(box[1])); y < Math.min(H, box[3]); y += 3) {
        for (let x = Math.max(0, Math.round(box[0])); x < Math.min(W, box[2]); x += 3) {
          if (cls[y * W + x] !== c.index) outside += 9;
        }
      }
      return s + 0.25 * outside;
    };
    // Interior pixels of each country, at least 4 steps from its edge.
    const dist = edgeDistance(cls);
    const { comp } = components(cls, (p) => cls[p] !== BORDER);
    for (const c of active) {
      const now = score(c, c.mapPoint);
      if (now <= 0) continue;
      let best = null;
      const home = comp[c.mapPoint[1] * W + c.mapPoint[0]];
      for (let y = 10; y < H - 36; y += 2) {
        for (let x = 30; x < W - 30; x += 2) {
          const p = y * W + x;
          if (cls[p] !== c.index || dist[p] < 4 || comp[p] !== home) continue;
          if (Math.hypot(x - c.mapPoint[0], y - c.mapPoint[1]) < 12) continue;
          const s = score(c, [x, y]) + 0.5 * Math.hypot(x - c.mapPoint[0], y - c.mapPoint[1]);
          if (!best || s < best.s) best = { s, p: [x, y] };
        }
      }
      if (best && best.s < now) picks.push({ c, gain: now - best.s, p: best.p });
    }
  }
  picks.sort((a, b) => b.gain - a.gain || a.c.index - b.c.index);
  const chosen = picks.slice(0, LABEL_POINTS);
  if (chosen.length < LABEL_POINTS) {
    throw new Error(`only ${chosen.length} countries gain from a label point`);
  }
  for (const c of countries) c.labelPoint = [0, 0];
  for (const k of chosen) k.c.labelPoint = k.p;
  return chosen;
}

// ---------------------------------------------------------------------------------------------
// Flags

// Five-pointed star centred on (cx, cy) with outer radius r, as an SVG polygon.
function star(cx, cy, r, fill) {
  const pts = [];
  for (let k = 0; k < 10; k++) {
    const a = -Math.PI / 2 + (k * Math.PI) / 5;
    const rr = k % 2 ? r * 0.4 : r;
    pts.push(`${(cx + rr * Math.cos(a)).toFixed(2)},${(cy + rr * Math.sin(a)).toFixed(2)}`);
  }
  return `<polygon points="${pts.join(' ')}" fill="${fill}"/>`;
}

// Three bands on the 20 x 13 cell: 4, 5 and 4 pixels, so their edges fall on pixel rows.
function bands([a, b, c]) {
  return `<rect width="20" height="4" fill="${a}"/><rect y="4" width="20" height="5" fill="${b}"/>` +
    `<rect y="9" width="20" height="4" fill="${c}"/>`;
}

const svg = (body) => `<svg xmlns="http://www.w3.org/2000/svg" width="20" height="13">${body}</svg>`;

// Flags of the game's time drawn here, where the flag set shows a later one: Yugoslavia
// (1992-2003), Libya (plain green), Iraq (three stars), Afghanistan (green, white, black),
// Burma (red with the blue canton) and Venezuela (seven stars).
const OWN_FLAGS = {
  yu: svg(bands(['#0c4076', '#ffffff', '#c6363c'])),
  ly: svg('<rect width="20" height="13" fill="#009a3d"/>'),
  iq: svg(bands(['#ce1126', '#ffffff', '#000000']) + [6, 10, 14].map((x) => star(x, 6.6, 2.1, '#007a3d')).join('')),
  af: svg(bands(['#007a36', '#ffffff', '#000000']) + '<circle cx="10" cy="6.5" r="2.4" fill="#c8961e"/>' +
    '<circle cx="10" cy="6.5" r="1.2" fill="#ffffff"/>'),
  mm: svg('<rect width="20" height="13" fill="#ce1126"/><rect width="10" height="7" fill="#1c2a6b"/>' +
    '<circle cx="5" cy="3.5" r="2.3" fill="none" stroke="#ffffff" stroke-width="0.9"/>' +
    '<circle cx="5" cy="3.5" r="0.8" fill="#ffffff"/>'),
  ve: svg(bands(['#f4c300', '#00247d', '#cf142b']) +
    [...Array(7).keys()].map((k) => {
      const a = Math.PI * (0.15 + (0.7 * k) / 6);
      return star(10 - 4.6 * Math.cos(a), 8.4 - 2.6 * Math.sin(a), 0.9, '#ffffff');
    }).join('')),
};

function buildFlags() {
  const CW = 20, CH = 13, COLS = 7, ROWS = 17;
  const SW = COLS * (CW + 1), SH = ROWS * (CH + 1);
  const sheet = new Uint8Array(SW * SH * 3);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'mapgen-'));
  const flagDir = path.join(path.dirname(require.resolve('svg-country-flags/package.json')), 'svg');
  const slots = new Map(countries.map((c) => [c.flagIndex - 1, c]));
  for (let slot = 0; slot < COLS * ROWS; slot++) {
    const c = slots.get(slot);
    let cell = null;
    if (c) {
      let svg = path.join(flagDir, c.iso2 + '.svg');
      if (OWN_FLAGS[c.iso2]) {
        svg = path.join(tmp, c.iso2 + '.svg');
        fs.writeFileSync(svg, OWN_FLAGS[c.iso2]);
      }
      const out = path.join(tmp, 'f.png');
      execFileSync('rsvg-convert', ['-w', String(CW), '-h', String(CH), '-o', out, svg]);
      cell = png.decode(fs.readFileSync(out));
    }
    const ox = (slot % COLS) * (CW + 1), oy = Math.floor(slot / COLS) * (CH + 1);
    for (let y = 0; y < CH; y++) {
      for (let x = 0; x < CW; x++) {
        const o = ((oy + y) * SW + ox + x) * 3;
        if (!cell) {
          // An unused slot: a plain grey cloth.
          sheet[o] = sheet[o + 1] = sheet[o + 2] = x === 0 || y === 0 || x === CW - 1 || y === CH - 1 ? 96 : 160;
          continue;
        }
        const i = (y * cell.width + x) * cell.channels;
        const a = cell.channels === 4 ? cell.pixels[i + 3] / 255 : 1;
        for (let k = 0; k < 3; k++) sheet[o + k] = Math.round(cell.pixels[i + k] * a + 255 * (1 - a));
      }
    }
  }
  fs.rmSync(tmp, { recursive: true });
  return png.encode(SW, SH, 2, sheet);
}

// ---------------------------------------------------------------------------------------------

function main() {
  // --out=DIR writes everything into DIR instead (used to check that a rerun reproduces the
  // committed files).
  const args = process.argv.slice(2);
  const out = args.find((a) => a.startsWith('--out='));
  const only = args.filter((a) => !a.startsWith('--'));
  const dataDir = out ? path.resolve(out.slice('--out='.length)) : path.join(here, 'data');
  const tablePath = out ? path.join(dataDir, 'countries.json') : path.join(here, 'countries.json');
  fs.mkdirSync(dataDir, { recursive: true });
  if (!only.length || only.includes('maps') || only.includes('choose-labels')) {
    const feats = loadFeatures();
    const anchor = anchors(feats);
    const classes = {};
    for (const view of [10, 1, 2, 3, 4, 5, 6]) {
      classes[view] = buildMap(view, feats, anchor);
      fs.writeFileSync(path.join(dataDir, `k${view}.png`), png.encode(W, H, 0, classes[view]));
    }
    // The label points are part of the game's country table: once chosen they stay, and every
    // later run only checks that each still lies in its own country's region.
    const kept = countries.filter((c) => c.labelPoint[0] || c.labelPoint[1]);
    if (kept.length !== LABEL_POINTS || only.includes('choose-labels')) {
      const chosen = chooseLabelPoints(classes);
      console.log('label points: ' + chosen.map((k) => `${k.c.name.trim()} (${k.p})`).join(', '));
    } else {
      for (const c of kept) {
        const [x, y] = c.labelPoint;
        if (classes[c.continent][y * W + x] !== c.index) throw new Error(`label point of ${c.name} left its region`);
      }
    }
    const text = '[\n' + countries.map((c) => '  ' + JSON.stringify(c)).join(',\n') + '\n]\n';
    fs.writeFileSync(tablePath, text);
  }
  if (!only.length || only.includes('flags')) {
    fs.writeFileSync(path.join(dataDir, 'flags.png'), buildFlags());
  }
}

main();
