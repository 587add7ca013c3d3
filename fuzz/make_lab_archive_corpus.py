#!/usr/bin/env python3
"""Writes the lab archives of fuzz/corpus/lab_archive: a good one and the ways a lab file from outside
can be broken or malicious. Run from the repository's root; the files are kept in the repository, so
this needs running only to add a case."""
import os
import zipfile

from make_experiment_archive_corpus import archive, encrypted, entry

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'lab_archive')
CONFIG = 'EPUB/config/'
LAB = (b'<BrenxExperiment><NameFactory><namespace name="Run"><nameID value="1"/></namespace></NameFactory>'
       b'<Hardware Version="3"><UnconnectedSensor/><Interface Type="23"/><Interface Type="1029"/>'
       b'<Interface Type="23"/><Interface Type="x23"/></Hardware>'
       b'<DataRepository><SelectionManager/></DataRepository><CalculationManager/><ExperimentControl/>'
       b'<Workbook><ViewModels><ViewModel ViewModelType="fifteen"/><ViewModel ViewModelType="15">'
       b'<XTagSenseAndControl XTagSenseAndControlXML="&lt;xml/&gt;"/></ViewModel></ViewModels></Workbook>'
       b'</BrenxExperiment>')


def main():
    main_xml = CONFIG + 'main.xml'
    cases = {
        'valid.brxlab': archive([entry(main_xml, LAB), entry(CONFIG + 'data/a.tmp', b'\x01' * 24),
                                 entry(CONFIG + 'data/notes.txt', b'n')]),
        'empty.brxlab': b'',
        'not_a_zip.brxlab': LAB,
        'truncated.brxlab': archive([entry(main_xml, LAB)])[:100],
        'escaping.brxlab': archive([entry(main_xml, LAB), entry('../evil', b'x'), entry('/abs/x', b'x'),
                                    entry(CONFIG + 'data/../../../../up.tmp', b'x')]),
        'link.brxlab': archive([entry(CONFIG + 'data', b'/etc', attributes=0o120777),
                                entry(main_xml, LAB)]),
        'main_xml_link.brxlab': archive([entry(main_xml, b'/etc/passwd', attributes=0o120777)]),
        'encrypted.brxlab': encrypted(archive([entry(main_xml, LAB)]), main_xml),
        'main_xml_broken.brxlab': archive([entry(main_xml, b'<BrenxExperiment><Hardware>')]),
        'other_root.brxlab': archive([entry(main_xml, b'<KTProExperiment/>')]),
        'no_main_xml.brxlab': archive([entry('main.xml', LAB)]),
        'bomb.brxlab': archive([entry(main_xml, LAB), entry(CONFIG + 'data/bomb.tmp', bytes(32 << 20))]),
        'no_sections.brxlab': archive([entry(main_xml, b'<BrenxExperiment/>')]),
    }
    os.makedirs(FOLDER, exist_ok=True)
    for name, data in cases.items():
        with open(os.path.join(FOLDER, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
