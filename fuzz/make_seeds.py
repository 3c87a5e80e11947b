#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/.

usage: make_seeds.py KORVELCTL

The preset-file and device-file seeds are files that `korvelctl` writes from simulated
processors (`save-preset`, `backup`), with the header byte of their target in front, and a few
broken ones made from them.

The receive-path seeds are whole conversations: the recorded one in tests/data/ and ones that
`korvelctl sim-stream` records with simulated processors, laid out as the receive-path target
reads its input (see receive_path_fuzzer.cpp), with timer ticks, lost reports, an unplug, a
preset load, an edit and a firmware update in between.
"""

import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"

REPORT, TIMER1, TIMER5, TIMER4, UNPLUG, REPLUG, PRESET, EDIT, FIRMWARE = (
    0, 2, 3, 4, 5, 6, 7, 8, 9)


def reports_of(stream_text):
    out = []
    for line in stream_text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line.startswith("<"):
            framed = bytes.fromhex(line[1:])
            out.append(framed + bytes(65 - len(framed)))
    return out


def report(payload):
    framed = bytes([0, len(payload)]) + bytes(payload) + bytes([sum(payload) & 0xFF])
    return bytes([REPORT]) + framed + bytes(65 - len(framed))


def steps(reports):
    return b"".join(bytes([REPORT]) + r for r in reports)


def ticks(kind, n):
    return bytes([kind]) * n


def is_channel_chunk(r):
    return r[2] == 0x04


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def receive_path_seeds(korvelctl):
    recorded = reports_of((ROOT / "tests" / "data" / "connection_r12.stream").read_text())
    streams = {"r12": recorded}
    for spec in ["R4", "QT12", "R12@190101"]:
        text = subprocess.run([korvelctl, "sim-stream", spec], check=True, capture_output=True,
                              text=True).stdout
        streams[spec.lower().replace("@", "_")] = reports_of(text)

    edit = bytes([EDIT, 0, 3 | 4 << 3, 185, 0, EDIT, 2, 0, 35, 0])
    for name, rs in streams.items():
        whole = ticks(TIMER1, 1) + steps(rs) + edit + ticks(TIMER4, 12)
        write("receive_path", f"{name}_read_and_edit", whole)

    rs = streams["r12"]
    chunks = [i for i, r in enumerate(rs) if is_channel_chunk(r)]
    # The last channel chunk is lost: the console asks again and reads the whole stream.
    lost_last = [r for i, r in enumerate(rs) if i != chunks[-1]]
    write("receive_path", "r12_lost_last_channel_chunk",
          ticks(TIMER1, 1) + steps(lost_last) + ticks(TIMER5, 12) + steps(rs[1:]) +
          ticks(TIMER4, 4))
    # The same, then an edit and image-write ticks before anything is asked again: nothing
    # may be written, as the channel image of this read never came whole.
    write("receive_path", "r12_lost_last_channel_chunk_then_edit",
          ticks(TIMER1, 1) + steps(lost_last) + edit + ticks(TIMER4, 12))
    # A middle chunk arrives with a bad sum.
    bad = bytearray(rs[chunks[len(chunks) // 2]])
    bad[10] ^= 0xFF
    spoiled = rs[:chunks[len(chunks) // 2]] + [bytes(bad)] + rs[chunks[len(chunks) // 2] + 1:]
    write("receive_path", "r12_corrupt_middle_chunk",
          ticks(TIMER1, 1) + b"".join(bytes([1]) + r for r in spoiled) + ticks(TIMER5, 45))

    rs = streams["r4"]
    half = len(rs) // 2
    write("receive_path", "r4_unplug_during_read",
          ticks(TIMER1, 1) + steps(rs[:half]) + bytes([UNPLUG]) + ticks(TIMER1, 3) +
          bytes([REPLUG]) + ticks(TIMER1, 1) + steps(rs) + ticks(TIMER4, 4))
    write("receive_path", "r4_preset_load",
          ticks(TIMER1, 1) + steps(rs) + ticks(TIMER4, 2) + bytes([PRESET, 3]) + steps(rs[1:]) +
          ticks(TIMER4, 4))

    # Firmware update: the image is chosen, the boot loader asks for chunks, then the end.
    fw = bytes([FIRMWARE, 0x2C, 0x01]) + report([0xFE])
    for k in range(7):
        fw += report([0xFF, 0, k])
    fw += report([0xFF, 0xFF, 0xFF])
    write("receive_path", "firmware_update", fw)
    # Whole-device dump replies and save/delete confirmations after a read.
    dump = b"".join(report([0x11, k, 0] + [k] * 32) for k in range(3))
    write("receive_path", "r4_dump_save_delete",
          ticks(TIMER1, 1) + steps(rs) + dump + report([0x0A]) + report([0x10]) +
          report([0x12, 0, 0]))


def text_seeds():
    stream = (ROOT / "tests" / "data" / "connection_r12.stream").read_text()
    lines = stream.splitlines()
    write("report_stream", "connection_r12", stream.encode())
    write("report_stream", "short_lines", "\n".join(lines[:8]).encode())
    write("report_stream", "comments_and_spaces",
          b"# a comment\n\n  <\t00 02 01 02 03 # trailing\r\n> 00 01 0a 0a\n")

    edit = (ROOT / "examples" / "edit_band5.json").read_bytes()
    # The first byte picks the model: 0x1D is an R12 on firmware 201007, 0x80 adds the dump
    # applied back (see the target).
    write("model_edit", "r12_edit_band5", bytes([0x1D]) + edit)
    write("model_edit", "r12_edit_band5_dumped_back", bytes([0x9D]) + edit)
    write("model_edit", "r4_outputs_array",
          bytes([0x18]) + b'{"outputs":[{"level":12,"phase":true,"delay":600,'
          b'"inputLevels":[0,60,30],"lpf":{"type":2,"freq":8000,"slope":3}}],'
          b'"bridges":[true,false],"highLevelMix":{"enabled":true,"volume":9}}')
    write("model_edit", "qt12_groups_and_names",
          bytes([0x1A]) + b'{"groupBlock":{"reserved":1,"subChannelMask":3,"delayGroups":[3,3]},'
          b'"linkGroups":[3,3],"presetNames":["Road","Night"],"masterMute":true,'
          b'"outputs":{"2":{"bands":[{"freq":63,"gain":120,"q":1.41}],"name":"Sub"}}}')

    bands = ",".join(
        '{"freq":%d,"gainDb":%s,"q":1.41}' % (1000 if b == 17 else 20 + 10 * b,
                                              "6.0" if b == 17 else "0.0") for b in range(31))
    write("curve_json", "one_band_peak",
          ('{"width":992,"height":214,"dpi":96,"bands":[%s],'
           '"hpf":{"freq":100,"slopeDbPerOct":24,"family":0},'
           '"lpf":{"freq":20000,"slopeDbPerOct":0,"family":1},'
           '"selectedBand":17,"filterFlags":2}' % bands).encode())
    bands = ",".join('{"freq":%d,"gainDb":%s,"q":%s}' % (
        25 + 640 * b, "%.1f" % ((b % 7) * 5 - 15), "%.2f" % (0.3 + b * 0.3)) for b in range(31))
    write("curve_json", "every_band_and_both_filters",
          ('{"width":1328,"height":300,"dpi":144,"hScale":1.5,"bands":[%s],'
           '"hpf":{"freq":60,"slopeDbPerOct":48,"family":2},'
           '"lpf":{"freq":5000,"slopeDbPerOct":12,"family":0},'
           '"selectedFilter":1,"filterFlags":3}' % bands).encode())


def value_parser_seeds():
    # Header: entry, model (R12 on new firmware, output 1 selected), argument, link group of
    # outputs 1 and 2, no bridge pair, text as one byte per character.
    def entry(op, arg, text, group=0x0003, bridges=0):
        return bytes([op, 0x0D, arg, group & 0xFF, group >> 8, bridges, 1]) + text.encode()

    seeds = {
        "band_frequency": entry(0, 3 * 4, "1000"),
        "high_pass_frequency": entry(0, 1, "80"),
        "band_gain_cut": entry(1, 4, "-3.5"),
        "band_gain_boost_bridged": entry(1, 30, "12", group=0, bridges=1),
        "q": entry(2, 7, "4.32"),
        "level": entry(3, 2, "-12.5"),
        "level_off": entry(3, 0, "off"),
        "input_level": entry(4, 16 * 3 + 1, "-6"),
        "delay_ms": entry(5, 0, "1.25"),
        "delay_cm": entry(5, 1, "34.5"),
        "delay_in": entry(5, 2, "12"),
        "master_volume": entry(6, 0, "-20"),
        "formats": bytes([7, 0x0D, 0, 0, 0, 0, 1]) + bytes.fromhex("c3f5285c8fc21140" "2c010000"),
    }
    for name, data in seeds.items():
        write("value_parsers", name, data)
    # Two bytes per character: a UTF-16 unit whose high byte is not zero.
    write("value_parsers", "level_wide_text",
          bytes([3, 0x0D, 2, 0, 0, 0, 0]) + "-6.5".encode("utf-16-le"))


def firmware_image_seeds():
    # Header (see firmware_image_fuzzer.cpp): flags (name row, plus, prompt, stretched, mended
    # sum), model index, image length; then steps [kind, a, b].
    RA1, RB1, RA2, RA5_A, RA7, UPPER_CASE = 0, 1, 2, 6, 7, 10
    PLUS, PROMPT, STRETCH, MEND = 0x10, 0x20, 0x40, 0x80
    ASK, RUN, ANNOUNCE, DROP, OFFER = 0, 4, 5, 6, 7

    def image(data):
        return bytes(data) + bytes([sum(data) & 0xFF])

    def seed(flags, model, file, steps=b"", stretch=None):
        out = bytes([flags, model, len(file) & 0xFF, len(file) >> 8]) + file
        if stretch is not None:
            out += stretch.to_bytes(2, "little")
        return out + steps

    def step(kind, k):
        return bytes([kind, k >> 8, k & 0xFF])

    def asks(*ks):
        return b"".join(step(ASK, k) for k in ks)

    data = [(i * 7 + 1) & 0xFF for i in range(57)]
    seeds = {
        "one_chunk_then_sum": seed(RA7, 10, image(data[:56]), asks(0, 1, 0xFFFF)),
        "two_chunks_under_the_prompt": seed(
            RA5_A | PROMPT, 3, image(data), step(ANNOUNCE, 0) + step(RUN, 3) + asks(0xFFFF)),
        "plus_model_repeated_and_past_the_end": seed(
            RA2 | PLUS, 1, image(data * 3), asks(0, 1, 1, 0, 1, 2, 9, 3, 4) + asks(0xFFFF)),
        "bad_sum": seed(RB1, 1, bytes(data[:20]) + b"\x00", asks(0, 1)),
        "one_byte": seed(RA1, 0, b"\x00", asks(0)),
        "wrong_name": seed(UPPER_CASE, 0, image(data[:10]), asks(0)),
        "chunk_0102_of_291": seed(RA7 | STRETCH | MEND, 10, bytes(range(200)),
                                  step(RUN, 0x0102) + asks(0x0102, 0x0102, 0x0200) +
                                  step(RUN, 2) + asks(0xFFFF), stretch=56 * 290 + 4),
        "largest_stretch": seed(RA7 | STRETCH | MEND, 10, bytes(range(56)),
                                step(RUN, 300) + asks(292, 293, 0xFFFF), stretch=0xFFFF),
        "dropped_then_offered_again": seed(
            RA7, 10, image(data * 2), asks(0, 1) + step(DROP, 0) + asks(2, 0) + step(OFFER, 0) +
            step(RUN, 3) + asks(0xFFFF)),
    }
    for name, content in seeds.items():
        write("firmware_image", name, content)

def written_by(korvelctl, spec, command, name):
    with tempfile.TemporaryDirectory() as tmp:
        path = pathlib.Path(tmp) / name
        subprocess.run([korvelctl, "--device", "sim:" + spec, command, str(path)], check=True,
                       capture_output=True)
        return path.read_bytes()


def lines_of(data):
    return data.decode("utf-16-le").rstrip("\0").split("\r\n")[:-1]


def file_of(lines):
    return ("".join(line + "\r\n" for line in lines) + "\0").encode("utf-16-le")


def preset_file_seeds(korvelctl):
    # Header: byte 0 picks the model and firmware date (see the target), byte 1 the file name
    # (bit 0: ".TXT") and whether the model held other values before the load (bit 1).
    r12 = written_by(korvelctl, "R12", "save-preset", "CarModel_Data.txt")
    qs46 = written_by(korvelctl, "QS46@190910", "save-preset", "CarModel_Data.txt")
    write("preset_file", "r12_saved", bytes([0x25, 0x02]) + r12)
    write("preset_file", "qs46_190910_saved", bytes([0x08, 0x00]) + qs46)
    write("preset_file", "r12_saved_upper_case_name", bytes([0x25, 0x01]) + r12)
    lines = lines_of(r12)
    broken = {
        "line0_not_2": (0, "3"),
        "line_of_50_characters": (700, "0" * 49 + "7"),
        "q_out_of_range": (14 + 62 + 4, "12"),
        "level_word_1280": (7, "1280"),
    }
    for name, (n, text) in broken.items():
        edited = list(lines)
        edited[n] = text
        write("preset_file", name, bytes([0x25, 0x02]) + file_of(edited))
    write("preset_file", "line_1991", bytes([0x25, 0x02]) + file_of(lines + ["0"]))
    write("preset_file", "cut_short", bytes([0x25, 0x02]) + file_of(lines[:900]))


def device_file_seeds(korvelctl):
    # Header: byte 0 picks the firmware date (see the target; bit 3: ".INI").
    small = written_by(korvelctl, "R6@191013", "backup", "All Sound.ini")
    write("device_file", "r6_191013_backup", bytes([0x01]) + small)
    write("device_file", "r6_191013_backup_on_191014", bytes([0x02]) + small)
    # Broken ones are kept small (a whole file is 125 KB): the fuzzer spoils the whole ones.
    lines = lines_of(small)
    write("device_file", "header_only", bytes([0x01]) + file_of(lines[:2]))
    write("device_file", "header_only_upper_case_name", bytes([0x09]) + file_of(lines[:2]))
    write("device_file", "wrong_total_for_firmware", bytes([0x05]) + file_of(lines[:2]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    receive_path_seeds(sys.argv[1])
    preset_file_seeds(sys.argv[1])
    device_file_seeds(sys.argv[1])
    text_seeds()
    value_parser_seeds()
    firmware_image_seeds()


if __name__ == "__main__":
    main()
