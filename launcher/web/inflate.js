// Unpacks a zlib stream: the page carries its wasm compressed, which makes it less than half as
// large, and a script of its own unpacks it the same way in every browser, old ones too.
// Inflate(bytes) -> Uint8Array; throws on a damaged stream.
"use strict";
const Inflate = (() => {
  const kLengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258];
  const kLengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const kDistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const kDistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
    13, 13];
  const kCodeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code as one table indexed by the next `bits` input bits (first bit
  // lowest): each entry the symbol << 4 | its code's length.
  function table(lengths) {
    let bits = 0;
    for (const l of lengths) bits = Math.max(bits, l);
    const count = new Array(bits + 1).fill(0);
    for (const l of lengths) if (l) count[l] += 1;
    const next = new Array(bits + 2).fill(0);
    for (let l = 1, code = 0; l <= bits; l += 1) {
      code = (code + count[l - 1]) << 1;
      next[l] = code;
    }
    const entries = new Uint32Array(1 << bits);
    lengths.forEach((l, symbol) => {
      if (!l) return;
      let code = next[l]++;
      let reversed = 0;
      for (let i = 0; i < l; i += 1, code >>= 1) reversed = (reversed << 1) | (code & 1);
      for (let i = reversed; i < entries.length; i += 1 << l) entries[i] = (symbol << 4) | l;
    });
    return { entries, bits };
  }

  const fixedLengths = table([...new Array(144).fill(8), ...new Array(112).fill(9), ...new Array(24).fill(7),
    ...new Array(8).fill(8)]);
  const fixedDistances = table(new Array(30).fill(5));

  return function Inflate(input) {
    if ((input[0] & 0x0f) !== 8 || ((input[0] << 8) | input[1]) % 31 !== 0) throw new Error("not a zlib stream");
    let at = 2;
    let bitBuffer = 0;
    let bitCount = 0;
    let out = new Uint8Array(Math.max(input.length * 4, 1 << 16));
    let size = 0;

    const need = (n) => {
      while (bitCount < n) {
        if (at >= input.length) throw new Error("zlib stream cut short");
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
    };
    const take = (n) => {
      need(n);
      const value = bitBuffer & ((1 << n) - 1);
      bitBuffer >>>= n;
      bitCount -= n;
      return value;
    };
    const decode = (code) => {
      // Near the end fewer bits than the longest code may be left: take what there is.
      while (bitCount < code.bits && at < input.length) {
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
      const entry = code.entries[bitBuffer & ((1 << code.bits) - 1)];
      const length = entry & 15;
      if (!length || length > bitCount) throw new Error("damaged zlib stream");
      bitBuffer >>>= length;
      bitCount -= length;
      return entry >> 4;
    };
    const room = (n) => {
      if (size + n <= out.length) return;
      const grown = new Uint8Array(Math.max(out.length * 2, size + n));
      grown.set(out.subarray(0, size));
      out = grown;
    };

    for (let last = 0; !last;) {
      last = take(1);
      const kind = take(2);
      if (kind === 0) {
        // Stored: from the next byte on. Whole bytes read ahead into the buffer go back.
        at -= (bitCount - (bitCount & 7)) >> 3;
        bitBuffer = 0;
        bitCount = 0;
        const length = input[at] | (input[at + 1] << 8);
        at += 4;
        room(length);
        out.set(input.subarray(at, at + length), size);
        size += length;
        at += length;
        continue;
      }
      let lengths = fixedLengths;
      let distances = fixedDistances;
      if (kind === 2) {
        const literals = take(5) + 257;
        const distanceCount = take(5) + 1;
        const codeLengthCount = take(4) + 4;
        const codeLengths = new Array(19).fill(0);
        for (let i = 0; i < codeLengthCount; i += 1) codeLengths[kCodeLengthOrder[i]] = take(3);
        const codeLengthCode = table(codeLengths);
        const all = [];
        while (all.length < literals + distanceCount) {
          const symbol = decode(codeLengthCode);
          if (symbol < 16) all.push(symbol);
          else if (symbol === 16) all.push(...new Array(3 + take(2)).fill(all[all.length - 1]));
          else if (symbol === 17) all.push(...new Array(3 + take(3)).fill(0));
          else all.push(...new Array(11 + take(7)).fill(0));
        }
        lengths = table(all.slice(0, literals));
        distances = table(all.slice(literals));
      } else if (kind !== 1) {
        throw new Error("damaged zlib stream");
      }
      for (;;) {
        const symbol = decode(lengths);
        if (symbol < 256) {
          room(1);
          out[size++] = symbol;
        } else if (symbol === 256) {
          break;
        } else {
          const l = symbol - 257;
          const length = kLengthBase[l] + take(kLengthExtra[l]);
          const d = decode(distances);
          const distance = kDistanceBase[d] + take(kDistanceExtra[d]);
          if (distance > size) throw new Error("damaged zlib stream");
          room(length);
          for (let i = 0; i < length; i += 1, size += 1) out[size] = out[size - distance];
        }
      }
    }
    return out.slice(0, size);
  };
})();
