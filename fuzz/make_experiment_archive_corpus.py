#!/usr/bin/env python3
"""Writes the hostile experiment archives of fuzz/corpus/experiment_archive: each one a way an
experiment file from outside can be broken or malicious. Run from the repository's root; the files
are kept in the repository, so this needs running only to add a case."""
import io
import os
import struct
import zipfile

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'experiment_archive')
MAIN = b'<KTProExperiment><Header Version="2.10.8"/><Hardware/></KTProExperiment>'
# A small file that once froze the program: a workbook of thousands of empty pages.
MANY_PAGES = (b'<KTProExperiment><Header Version="2.10.8"/><Workspace><Workbook PageFormat="0">'
              + b'<WorkbookPage/>' * 3000 + b'</Workbook></Workspace></KTProExperiment>')


def archive(entries):
    """entries: (name, bytes, method, external attributes or None)"""
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w') as z:
        for name, data, method, attributes in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            if attributes is not None:
                info.create_system = 3
                info.external_attr = attributes << 16
            z.writestr(info, data)
    return out.getvalue()


def entry(name, data, method=zipfile.ZIP_DEFLATED, attributes=None):
    return (name, data, method, attributes)


def headers_of(data, name):
    """The starts of the local and the central header of the named entry, each with whether it is the
    local one."""
    found = []
    for signature, local in ((b'PK\x03\x04', True), (b'PK\x01\x02', False)):
        start = 0
        while True:
            start = data.find(signature, start)
            if start < 0:
                break
            name_length = struct.unpack_from('<H', data, start + (26 if local else 28))[0]
            name_start = start + (30 if local else 46)
            if data[name_start:name_start + name_length] == name.encode():
                found.append((start, local))
            start += 4
    return found


def lying_size(data):
    """A deflated entry whose headers claim 10 bytes."""
    good = bytearray(archive([entry('main.xml', MAIN), entry('data/bomb', data)]))
    for start, local in headers_of(good, 'data/bomb'):
        struct.pack_into('<I', good, start + (22 if local else 24), 10)
    return bytes(good)


def encrypted(data, name):
    """Python's zip writer clears the encryption bit of the flags it is given, so the bit is set in the
    bytes of both headers of the entry."""
    marked = bytearray(data)
    for start, local in headers_of(marked, name):
        offset = start + (6 if local else 8)
        struct.pack_into('<H', marked, offset, struct.unpack_from('<H', marked, offset)[0] | 0x1)
    return bytes(marked)


def main():
    valid = archive([entry('main.xml', MAIN), entry('data/a.cache', b'a' * 1000),
                     entry('videos/m.mp4', b'm' * 1000, zipfile.ZIP_STORED)])
    crc = bytearray(valid)
    crc[60] ^= 0x55
    cases = {
        'valid.vlm': valid,
        'empty.vlm': b'',
        'not_a_zip.vlm': b'<KTProExperiment/>',
        'truncated.vlm': valid[:len(valid) // 2],
        'no_central_directory.vlm': valid[:valid.rfind(b'PK\x01\x02')],
        'crc_damaged.vlm': bytes(crc),
        'traversal.vlm': archive([entry('main.xml', MAIN), entry('../../escaped.txt', b'x'),
                                  entry('..\\..\\escaped.txt', b'x'), entry('data/../../escaped.txt', b'x')]),
        'absolute.vlm': archive([entry('main.xml', MAIN), entry('/tmp/escaped.txt', b'x'),
                                 entry('C:/escaped.txt', b'x'), entry('\\\\server\\escaped.txt', b'x')]),
        'link.vlm': archive([entry('data', b'../..', attributes=0o120777), entry('data/escaped.txt', b'x'),
                             entry('main.xml', MAIN)]),
        'main_xml_link.vlm': archive([entry('main.xml', b'/etc/passwd', attributes=0o120777)]),
        'folders.vlm': archive([entry('data/', b'', attributes=0o040755), entry('main.xml/', b''),
                                entry('main.xml', MAIN)]),
        'special_file.vlm': archive([entry('main.xml', MAIN), entry('data/fifo', b'', attributes=0o010644)]),
        'encrypted_flag.vlm': encrypted(archive([entry('main.xml', MAIN)]), 'main.xml'),
        'bomb.vlm': archive([entry('main.xml', MAIN), entry('data/bomb', bytes(32 << 20))]),
        'lying_size.vlm': lying_size(bytes(16 << 20)),
        'huge_main_xml.vlm': archive([entry('main.xml', b'<KTProExperiment>' + b' ' * (65 << 20))]),
        'main_xml_not_xml.vlm': archive([entry('main.xml', b'\x00\xff not xml')]),
        'main_xml_entity.vlm': archive([entry('main.xml', b'<!DOCTYPE a [<!ENTITY b "c">]><KTProExperiment/>')]),
        'main_xml_deep.vlm': archive([entry('main.xml', b'<a>' * 5000)]),
        'no_header.vlm': archive([entry('main.xml', b'<KTProExperiment><Hardware/></KTProExperiment>')]),
        'no_main_xml.vlm': archive([entry('data/a.cache', b'a')]),
        'duplicate_names.vlm': archive([entry('main.xml', b'<broken'), entry('main.xml', MAIN)]),
        'odd_names.vlm': archive([entry('main.xml', MAIN), entry('./data/./dot.cache', b'd'),
                                  entry('data//double.cache', b'd'), entry('data/\u00e9t\u00e9.cache', b'd')]),
        'many_entries.vlm': archive([entry('main.xml', MAIN)] +
                                    [entry('data/%d' % i, b'', zipfile.ZIP_STORED) for i in range(2000)]),
        'many_pages.vlm': archive([entry('main.xml', MANY_PAGES)]),
    }
    os.makedirs(FOLDER, exist_ok=True)
    for name, data in cases.items():
        with open(os.path.join(FOLDER, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
