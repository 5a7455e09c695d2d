<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>one file at a time, please</source>
        <translation>ファイルは一度に一つだけ指定してください</translation>
    </message>
    <message>
        <source>the file name is empty</source>
        <translation>ファイル名が空です</translation>
    </message>
    <message>
        <source>Usage: orvane [FILE]
Opens the window for printing a saved radio licence e-application as a PDF.
With FILE (a .zip or .xml application), the window opens with that file chosen and
converts it at once, as Refer does.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
</source>
        <translation>使い方: orvane [ファイル]
電子申請で保存した無線局の申請書をPDFにするウィンドウを開きます。
ファイル(.zip または .xml の申請書)を指定すると、そのファイルを選んだ状態で
ウィンドウを開き、「参照」で選んだときと同じようにすぐ変換します。

  -h, --help     この説明を表示して終了します
  -v, --version  バージョンを表示して終了します
</translation>
    </message>
</context>
<context>
    <name>ModelTable</name>
    <message>
        <source>UnitNo</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型式</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>The converter was not given a file it understood: choose the file again with Refer.</source>
        <translation>変換プログラムにファイルが正しく渡されませんでした。「参照」でファイルを選び直してください。</translation>
    </message>
    <message>
        <source>Only a file whose name ends in lower-case .zip or .xml can be converted: rename the file, or choose the saved application with Refer.</source>
        <translation>変換できるのは名前が小文字の .zip または .xml で終わるファイルだけです。ファイル名を変えるか、「参照」で保存した申請書を選んでください。</translation>
    </message>
    <message>
        <source>The file does not exist: check its name and folder, or choose it with Refer.</source>
        <translation>ファイルがありません。名前とフォルダーを確かめるか、「参照」で選んでください。</translation>
    </message>
    <message>
        <source>The PDF could not be written: it may be open in another program (close it there), or its folder is not writable (keep the application in your Documents folder, or untick Output PDF file).</source>
        <translation>PDFを書き込めませんでした。ほかのプログラムでPDFを開いている(そちらで閉じてください)か、フォルダーに書き込めません(申請書をドキュメントフォルダーに置くか、「PDFファイルを出力」のチェックを外してください)。</translation>
    </message>
    <message>
        <source>The file is not a saved application, or it is damaged: save it again from the e-application service. If every file ends in this error, Tessvik.ini may have lost its code tables.</source>
        <translation>保存された申請書ではないか、ファイルが壊れています。電子申請のサービスからもう一度保存してください。どのファイルでもこのエラーになるときは、Tessvik.ini のコード表が失われているかもしれません。</translation>
    </message>
    <message>
        <source>The ZIP archive holds no shinsei.xml: choose the archive exactly as the service saved it, or unpack it and choose its shinsei.xml.</source>
        <translation>ZIPファイルに shinsei.xml がありません。サービスで保存したままのZIPファイルを選ぶか、展開して中の shinsei.xml を選んでください。</translation>
    </message>
    <message>
        <source>Tessvik.ini could not be read: check that it is a readable text file.</source>
        <translation>Tessvik.ini を読めませんでした。読み取りできるテキストファイルか確かめてください。</translation>
    </message>
    <message>
        <source>The file is neither UTF-8 nor CP932 text, so the window leaves it untouched.</source>
        <translation>このファイルは UTF-8 でも CP932 (シフトJIS) でもないため、変更しません。</translation>
    </message>
    <message>
        <source>The file or its folder is read-only or protected.</source>
        <translation>ファイルまたはフォルダーが読み取り専用か、保護されています。</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>ディスクが読み取り専用です。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The system reported: %1.</source>
        <translation>システムからの報告: %1。</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>エラー %1: %2</translation>
    </message>
    <message>
        <source>The converter ended with code %1 and could not record its result: the settings file could not be written (or read), so nothing is shown for this conversion.</source>
        <translation>変換プログラムが終了コード %1 で終了し、結果を記録できませんでした。設定ファイルを書き込め(または読め)なかったため、この変換の結果は表示されません。</translation>
    </message>
    <message>
        <source>The converter stopped abnormally; nothing is shown for this conversion.</source>
        <translation>変換プログラムが異常終了しました。この変換の結果は表示されません。</translation>
    </message>
    <message>
        <source>%1 is neither UTF-8 nor CP932 text. The window leaves it untouched and does not remember its position, the chosen file or model tables until the file is repaired or removed.</source>
        <translation>%1 は UTF-8 でも CP932 (シフトJIS) でもありません。このファイルは変更しません。ファイルを直すか削除するまで、ウィンドウの位置、選んだファイル、型式表は保存されません。</translation>
    </message>
    <message>
        <source>The model table could not be saved; your changes are still in the table. Make the file writable or free some space and press Ok again, or press Cancel to discard them.</source>
        <translation>型式表を保存できませんでした。変更は表に残っています。ファイルを書き込めるようにするか空き容量を作ってからもう一度「OK」を押すか、「キャンセル」で変更を破棄してください。</translation>
    </message>
    <message>
        <source>The window&apos;s position and the chosen file could not be saved.</source>
        <translation>ウィンドウの位置と選んだファイルを保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>&amp;Refer</source>
        <translation>参照(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>表示(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Show Model table</source>
        <translation>型式表を表示(&amp;S)</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>&amp;File name :</source>
        <translation>ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>Output PDF file</source>
        <translation>PDFファイルを出力</translation>
    </message>
    <message>
        <source>&amp;Show Model</source>
        <translation>型式表(&amp;S)</translation>
    </message>
    <message>
        <source>Application :</source>
        <translation>申請:</translation>
    </message>
    <message>
        <source>License :</source>
        <translation>免許番号:</translation>
    </message>
    <message>
        <source>Callsign :</source>
        <translation>呼出符号:</translation>
    </message>
    <message>
        <source>Select file</source>
        <translation>ファイルの選択</translation>
    </message>
    <message>
        <source>shinsei file(Zip)</source>
        <translation>申請ファイル(Zip)</translation>
    </message>
    <message>
        <source>shinsei file(XML)</source>
        <translation>申請ファイル(XML)</translation>
    </message>
</context>
<context>
    <name>TfrmModel</name>
    <message>
        <source>Model Table</source>
        <translation>型式表</translation>
    </message>
    <message>
        <source>License :</source>
        <translation>免許番号:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
